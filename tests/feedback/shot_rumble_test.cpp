// The shipped rumble table: every gun of both catalogues has its own feel, the calibres read as a
// player would expect them to, and a belt gun's rumble is held from one round to the next.
#include <gtest/gtest.h>

#include "engine/content/asset_store.h"
#include "game/data/gun_catalogue.h"
#include "game/feedback/shot_rumble.h"
#include "tests/game/game_test_world.h"

namespace brasslyn::testing {
namespace {

TEST(ShotRumbleTest, EveryGunHasItsFeelAndTheCalibresReadAsTheyShould) {
    auto world = MakeGameWorld();
    ASSERT_TRUE(world->assets().Get<ShotRumbleAsset>()) << "no rumble table in the content";
    std::vector<GunType> guns;
    for (const GunData& d : world->assets().Get<GunAsset>()->dataList) guns.push_back(d.gunType);
    for (const GunMachineData& d : world->assets().Get<GunMachineAsset>()->dataList)
        guns.push_back(d.gunType);
    ASSERT_EQ(guns.size(), 23u);
    const ShotRumbleAsset& table = *world->assets().Get<ShotRumbleAsset>();
    for (GunType g : guns) {
        const ShotRumble* row = table.Find(g);
        ASSERT_TRUE(row) << EnumName(g) << " has no rumble";
        EXPECT_GT(row->low + row->high, 0) << EnumName(g);
        EXPECT_LE(std::max(row->low, row->high), 1.0f) << EnumName(g);
        EXPECT_GT(row->seconds, 0) << EnumName(g);
    }
    const ShotRumble& derringer = *table.Find(GunType::Derringer_Cobra);
    const ShotRumble& desert = *table.Find(GunType::Desert);
    const ShotRumble& glock = *table.Find(GunType::Glock);
    EXPECT_GT(derringer.high, derringer.low) << "a snap is sharp, not heavy";
    EXPECT_GT(desert.low, glock.low) << "a .50 AE kicks harder than a 9 mm";
    EXPECT_GT(desert.seconds, glock.seconds) << "and longer";
    EXPECT_LE(glock.seconds, 0.05f) << "a 9 mm is a short buzz";
    // Belt guns hold their rumble; magazine guns and handguns give one pulse a round.
    EXPECT_TRUE(table.Find(GunType::M240V)->held);
    EXPECT_FALSE(table.Find(GunType::AK_47)->held);
    EXPECT_FALSE(desert.held);
}

TEST(ShotRumbleTest, AHeldRowLastsUntilTheNextRoundIsDue) {
    auto world = MakeGameWorld();
    HapticPulse belt = ShotPulse(*world, GunType::M240V, 0.3f);
    EXPECT_FLOAT_EQ(belt.seconds, 0.3f + kHeldRumbleMargin);
    HapticPulse pistol = ShotPulse(*world, GunType::Glock, 0.3f);
    EXPECT_FLOAT_EQ(pistol.seconds, world->assets().Get<ShotRumbleAsset>()->Find(GunType::Glock)->seconds);
}

TEST(ShotRumbleTest, WithoutATableAShotIsTheMediumImpact) {
    World world;  // no content
    HapticPulse p = ShotPulse(world, GunType::Desert, 0.2f);
    HapticPulse medium;
    EXPECT_EQ(p.low, medium.low);
    EXPECT_EQ(p.high, medium.high);
    EXPECT_EQ(p.seconds, medium.seconds);
}

}  // namespace
}  // namespace brasslyn::testing
