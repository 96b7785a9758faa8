#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/ui/graphic.h"
#include "game/feedback/audio_manager.h"
#include "game/services/remote_config_control.h"
#include "game/startup/game_manager.h"
#include "game/startup/loading_control.h"
#include "game/startup/master.h"
#include "tests/game/game_test_world.h"

namespace brasslyn {
namespace {

using testing::MakeGameWorld;

// Runs the start-up scene with the loading time the remote component holds when the screen starts,
// and returns the scaled time at which the menu became the active scene.
double MenuArrivesAfter(int loadTime, World& world) {
    world.scenes().LoadScene(0);
    world.StepFixed();  // the start-up scene is built at the end of this frame
    RemoteConfigControl* remote = RemoteConfigControl::instance(world);
    EXPECT_NE(remote, nullptr);
    if (remote) remote->time_load_startapp = loadTime;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        world.StepFixed();
        if (world.activeScene().name == "Menu") return world.time().time();
    }
    return -1;
}

TEST(StartupTest, TheBarFillsForTheConfiguredTimeThenTheMenuComes) {
    struct Case {
        int configured;
        double expectedSeconds;
    };
    for (Case c : {Case{10, 10.0}, Case{0, 0.0}, Case{-1, 6.0}}) {
        auto world = MakeGameWorld();
        double arrived = MenuArrivesAfter(c.configured, *world);
        // 0.25 s of delay, the fill, then the hand-over through the dispatcher: a few frames.
        EXPECT_GE(arrived, c.expectedSeconds + 0.25) << "configured " << c.configured;
        EXPECT_LE(arrived, c.expectedSeconds + 0.25 + 0.1) << "configured " << c.configured;
    }
}

TEST(StartupTest, TheBarIsFullWhenTheMenuIsLetIn) {
    auto world = MakeGameWorld();
    world->scenes().LoadScene(0);
    world->StepFixed();
    LoadingControl* loading = world->FindObjectOfType<LoadingControl>();
    ASSERT_NE(loading, nullptr);
    Ref<Image> bar = loading->slider;
    ASSERT_TRUE(bar);
    for (int i = 0; i < 60 * 5; ++i) world->StepFixed();
    float halfway = bar->fillAmount;
    EXPECT_GT(halfway, 0.5f) << "out-quad is past half at half time";
    EXPECT_LT(halfway, 1.0f);
    while (world->activeScene().name != "Menu" && world->time().time() < 12) {
        float before = bar ? bar->fillAmount : 1.0f;
        world->StepFixed();
        if (world->activeScene().name == "Menu") {
            EXPECT_GT(before, 0.99f);
        }
    }
    EXPECT_EQ(world->activeScene().name, "Menu");
}

TEST(StartupTest, MasterStartsTheMusicAndSwitchesTheLogOn) {
    auto world = MakeGameWorld();
    world->scenes().LoadScene(0);
    world->StepFixed();
    for (int i = 0; i < 5; ++i) world->StepFixed();
    Master* master = Master::Instance(*world);
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->isMasterReady);
    EXPECT_TRUE(world->log().enabled());
    auto music = world->trace().CapturedOf("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music[0]["name"], "sounds/game/bg_music");
    EXPECT_EQ(music[0]["state"], "play");
    // The kept objects survive the change to the menu; the scene's own do not.
    for (int i = 0; i < 60 * 11; ++i) world->StepFixed();
    ASSERT_EQ(world->activeScene().name, "Menu");
    EXPECT_EQ(Master::Instance(*world), master);
    EXPECT_NE(AudioManager::Instance(*world), nullptr);
    EXPECT_EQ(world->FindObjectOfType<LoadingControl>(), nullptr);
}

}  // namespace
}  // namespace brasslyn
