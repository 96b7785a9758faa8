// Firing in the shooting view changes nothing in the UI's layout, so neither the frames between
// shots nor the frame the finger comes down on the trigger look at a single layout box: the touch
// test reuses the placements it has, and nothing is laid out again until something is marked.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "game/base/gun_events.h"
#include "game/handgun/gun_trigger.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

TEST(PressFrameRealPath, FiringTheHandgunLooksAtNoLayoutBox) {
    RealGame game;
    game.Launch();
    game.ToLoadedBeretta();
    int shots = 0;
    game.world->Service<GunEvents>().shot.AddListener([&shots](int) { ++shots; });
    GunTrigger* trigger = game.world->FindObjectOfType<GunTrigger>();
    ASSERT_NE(trigger, nullptr);
    game.finger.Seconds(0.5);

    UiSystem& ui = UiSystem::Of(*game.world);
    const int64_t checked = ui.boxesChecked(), builds = ui.listBuilds();
    for (int i = 0; i < 4; ++i) {
        Vec2 at = game.finger.Locate(*trigger);
        game.finger.Press(at);
        EXPECT_TRUE(ui.HitTest(at) == nullptr) << "the trigger lies under no control";
        game.finger.Release();
        game.finger.Seconds(0.6);
    }
    EXPECT_EQ(shots, 4) << "every press fired";
    EXPECT_EQ(ui.boxesChecked(), checked) << "no box was looked at while firing";
    EXPECT_EQ(ui.listBuilds(), builds);

    // The HUD still follows a change made now: the first press after it lays that box out again.
    ASSERT_TRUE(game.finger.Run(R"([{"tap": "ScreenInGame.OnBtnSettingClick"}, {"wait": 0.5}])"));
    ui.HitTest({0, 0});
    EXPECT_GT(ui.boxesChecked(), checked);
}

}  // namespace
}  // namespace brasslyn::testing
