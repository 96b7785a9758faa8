// A scenario script plays the Glock in the test scene the way `brasslyn --headless --script` does,
// naming parts by class, and the trace shows the shot.
#include <gtest/gtest.h>

#include "engine/scenario/scenario_runner.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn {
namespace {

TEST(HandgunScenarioTest, AScriptLoadsAndFiresTheGlock) {
    testing::HandgunScene s;
    auto steps = nlohmann::json::parse(R"([
        {"tap": "GunClip"}, {"wait": 1.0},
        {"drag": "GunReloadPart", "by": [0, -400], "seconds": 0.2}, {"wait": 0.5},
        {"tap": "GlockLock"},
        {"tap": "GunTrigger"}, {"wait": 0.5},
        {"tap": "GunTrigger"}, {"wait": 3.0}
    ])");
    ASSERT_FALSE(ScenarioRunner::Validate(steps));
    ScenarioRunner runner(*s.world, steps, {});
    int frames = 0;
    while (runner.BeforeFrame() && frames < 2000) {
        s.world->StepFixed();
        ++frames;
    }
    ASSERT_FALSE(runner.failed()) << runner.error();
    auto shots = s.world->trace().CapturedOf("shot");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]["gun"], "Glock");
    EXPECT_EQ(s.Count("casing"), 2);
    EXPECT_EQ(s.Count("flash"), 2);
    EXPECT_EQ(s.Count("torch"), 4);
    EXPECT_EQ(s.Count("haptic"), 2);
    auto huds = s.world->trace().CapturedOf("hud");
    ASSERT_FALSE(huds.empty());
    EXPECT_EQ(huds.back()["bullets"], 15);
}

}  // namespace
}  // namespace brasslyn
