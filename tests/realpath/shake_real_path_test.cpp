// Shake-to-fire in the real handgun scene with its shipped detector values: the HUD's shake switch
// on, a loaded gun, and a phone shaken back and forth for 1.2 s. The scene's detector pauses
// `maxDelayShoot` (0.5 s) after each shot, so the shake fires at its start and twice more.
#include <gtest/gtest.h>

#include "tests/realpath/real_run.h"

namespace brasslyn::testing {
namespace {

TEST(ShakeRealPath, AShakeFiresAtItsStartAndThenEveryHalfSecond) {
    Json steps = ToHandgunSelection();
    Append(steps, PickGun(2, 0));  // the Beretta, unlocked from the start
    Append(steps, LoadAndChamber());
    Append(steps, Json::parse(R"([
        {"tap": "GunLock"}, {"wait": 0.5},
        {"tap": "InGameShoot.btnShake"}, {"wait": 1}
    ])"));
    Append(steps, Phase("shake"));
    for (int i = 0; i < 4; ++i)
        Append(steps, Json::array({Json{{"shake", i % 2 ? -3 : 3}, {"seconds", 0.3}}}));
    Append(steps, Phase("still"));
    Append(steps, Json::parse(R"([{"wait": 1}])"));

    RealRun run = RunGame(steps, "shake");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    std::vector<Json> shots = RealRun::Of(run.Phase("shake"), "shot");
    ASSERT_EQ(shots.size(), 3u) << "shots while shaking";
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i]["t"].get<double>() - shots[i - 1]["t"].get<double>(), 0.5, 0.05);
    EXPECT_EQ(RealRun::Of(run.Phase("shake"), "torch").size(), 6u) << "each shot blinks the torch on and off";
    EXPECT_TRUE(RealRun::Of(run.Phase("still"), "shot").empty()) << "a phone lying still fires nothing";
}

}  // namespace
}  // namespace brasslyn::testing
