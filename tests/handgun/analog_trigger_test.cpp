// A game controller's right trigger on every handgun: pulled past its threshold it presses the
// gun's trigger part as a finger would, let go it releases it; on a loaded standard gun it fires
// one round whose rumble is that gun's own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/asset_store.h"
#include "game/feedback/shot_rumble.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn::testing {
namespace {

// Drives the controller trigger as an analogue value through the world's input and checks the gun
// after stepped frames, in two parameterised suites. The first leaves the gun unloaded and reads
// the trigger part itself: allowTrigger is true at rest and false from an accepted press until the
// part has turned back. The second loads the gun and counts captured shot events, then compares
// the haptic events with that gun's row in the rumble asset. An input value stays set until the
// next call, so frames must run between changes for the gun to see them.
class AnalogTriggerOnHandguns : public ::testing::TestWithParam<GunType> {};

TEST_P(AnalogTriggerOnHandguns, PullPressesTheTriggerPartAndLettingGoReleasesIt) {
    HandgunScene s(GetParam());
    auto* trigger = s.Part<GunTrigger>();
    ASSERT_TRUE(trigger);
    Input& input = s.world->input();
    input.SetControllerTrigger(0.5f);  // short of the threshold
    s.Frames(10);
    EXPECT_TRUE(trigger->allowTrigger) << "a light pull pressed the trigger";
    input.SetControllerTrigger(0.8f);
    s.Frames(10);
    EXPECT_FALSE(trigger->allowTrigger) << "the pull did not press the trigger";
    EXPECT_LT(trigger->transform().localRotation().AngleZ(), -1.0f)
        << "held, the trigger turns toward its pulled angle";
    input.SetControllerTrigger(0);
    s.Seconds(0.5);
    EXPECT_TRUE(trigger->allowTrigger) << "let go, the trigger returns and takes the next pull";
}

INSTANTIATE_TEST_SUITE_P(EveryHandgun, AnalogTriggerOnHandguns,
                         ::testing::Values(GunType::Astra_900_gold, GunType::Aston_Dated, GunType::Beretta92,
                                           GunType::Cz75, GunType::Derringer_Cobra, GunType::Desert,
                                           GunType::Ez9, GunType::Glock, GunType::M1991, GunType::MP8,
                                           GunType::RugerGs32N, GunType::SteachkinAPS),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

class AnalogTriggerFires : public ::testing::TestWithParam<GunType> {};

// Shot counts add up across both pulls because the trace is cleared just once, after loading: 1
// after the first hold, 2 after the second.
TEST_P(AnalogTriggerFires, OneRoundAPullWithTheGunsOwnRumble) {
    HandgunScene s(GetParam());
    s.Load();
    s.world->trace().ClearCaptured();
    Input& input = s.world->input();
    input.SetControllerTrigger(1);
    s.Seconds(0.5);
    EXPECT_EQ(s.Count("shot"), 1) << "held, the trigger fires once";
    input.SetControllerTrigger(0);
    s.Seconds(0.5);
    input.SetControllerTrigger(1);
    s.Seconds(0.3);
    input.SetControllerTrigger(0);
    s.Frames(1);
    ASSERT_EQ(s.Count("shot"), 2) << "and again after it was let go";
    const ShotRumble* row = s.world->assets().Get<ShotRumbleAsset>()->Find(GetParam());
    ASSERT_TRUE(row);
    for (const auto& pulse : s.world->trace().CapturedOf("haptic")) {
        EXPECT_NEAR(pulse["low"].get<double>(), row->low, 0.005);
        EXPECT_NEAR(pulse["high"].get<double>(), row->high, 0.005);
        // Rounding to the nearest millisecond keeps a product such as 79.9999 at 80, where a plain
        // cast would give 79.
        EXPECT_EQ(pulse["ms"], static_cast<int>(std::lround(row->seconds * 1000)));
    }
}

// A gun listed here must have a GunClip and a GunReloadPart, since Load dereferences both.
INSTANTIATE_TEST_SUITE_P(StandardHandguns, AnalogTriggerFires,
                         ::testing::Values(GunType::Beretta92, GunType::Cz75, GunType::Desert, GunType::Ez9,
                                           GunType::Glock, GunType::M1991, GunType::MP8,
                                           GunType::SteachkinAPS),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

}  // namespace
}  // namespace brasslyn::testing
