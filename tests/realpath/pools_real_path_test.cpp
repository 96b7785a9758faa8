// The casings and the smoke of a gun's first shots in the real game: the gun fills the pool for
// them when it is set up, so no shot makes a copy mid-play.
#include <gtest/gtest.h>

#include "engine/pool/spawn_pool.h"
#include "game/base/gun_events.h"
#include "game/base/pool_manager.h"
#include "game/handgun/gun_trigger.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

SpawnPool& ShotPool(World& world) {
    PoolManager* pools = PoolManager::IfAny(world);
    EXPECT_NE(pools, nullptr);
    EXPECT_TRUE(pools && pools->poolDestroy);
    return *pools->poolDestroy;
}

TEST(PoolsRealPath, TheBerettasFirstShotsTakeCopiesMadeAhead) {
    RealGame game;
    game.Launch();
    game.ToLoadedBeretta();
    SpawnPool& pool = ShotPool(*game.world);
    const int64_t made = pool.copiesMade();
    EXPECT_GE(pool.idleCount(), 8) << "casings and smoke waiting before the first shot";
    int shots = 0;
    game.world->Service<GunEvents>().shot.AddListener([&shots](int) { ++shots; });
    GunTrigger* trigger = game.world->FindObjectOfType<GunTrigger>();
    ASSERT_NE(trigger, nullptr);
    // As quick as a finger goes: a pull every 0.1 s for three seconds (the hammer sets the pace).
    for (int i = 0; i < 30; ++i) {
        game.finger.Tap(game.finger.Locate(*trigger));
        game.finger.Seconds(0.07);
    }
    EXPECT_GE(shots, 6);
    EXPECT_GT(pool.spawnedCount(), 2) << "casings and smoke are out";
    EXPECT_EQ(pool.copiesMade(), made) << "no shot made a copy";
}

TEST(PoolsRealPath, AMachineGunsHeldFireTakesCopiesMadeAhead) {
    RealGame game;
    game.fakes.ads.script.ready[static_cast<size_t>(AdKind::Rewarded)] = true;  // rewarded ads play
    game.fakes.ads.script.adSeconds = 0.2;
    game.Launch();
    // The fastest belt gun (the SIG MG 710-3), unlocked with its rewarded ads, from the menu.
    Json steps = Json::parse(R"([{"wait": 11}, {"load": "MachineGun"}, {"wait": 1.5}])");
    for (int i = 0; i < 10; ++i)
        Append(steps, Json::parse(R"([{"tap": "McScreenSelect.btnNext"}, {"wait": 0.3}])"));
    for (int i = 0; i < 3; ++i)
        Append(steps, Json::parse(R"([{"tap": "McScreenSelect.btnSelect"}, {"wait": 1.2}])"));
    Append(steps, Json::parse(R"([{"tap": "McScreenSelect.btnSelect"}, {"wait": 1.5}])"));
    ASSERT_TRUE(game.finger.Run(steps));
    SpawnPool& pool = ShotPool(*game.world);
    const int64_t made = pool.copiesMade();
    int shots = 0;
    game.world->Service<GunEvents>().shot.AddListener([&shots](int) { ++shots; });
    ASSERT_TRUE(game.finger.Run(R"([{"press": "McInGameShoot.btnShoot"}, {"wait": 3},
        {"release": "McInGameShoot.btnShoot"}, {"wait": 0.5}])"));
    EXPECT_GE(shots, 20);
    EXPECT_EQ(pool.copiesMade(), made) << "no shot made a copy";
}

}  // namespace
}  // namespace brasslyn::testing
