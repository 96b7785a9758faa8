// The smoke of a shot in the real shooting view: puffs rise at the shot and are gone when their
// time is up, and the emitters that made them then cost the frame nothing until the next shot
// makes them puff again.
#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
#include "game/base/gun_events.h"
#include "game/handgun/gun_trigger.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

int LiveSmoke(World& world) {
    int n = 0;
    for (ParticleEmitter* fx : world.FindObjectsOfType<ParticleEmitter>()) n += fx->aliveCount();
    return n;
}

TEST(ShotSmokeRealPath, EachShotPuffsAndThePuffsGoWhenTheirTimeIsUp) {
    RealGame game;
    game.Launch();
    game.ToLoadedBeretta();
    game.finger.Seconds(3.5);
    ASSERT_EQ(LiveSmoke(*game.world), 0) << "no smoke before the first shot";
    int shots = 0;
    game.world->Service<GunEvents>().shot.AddListener([&shots](int) { ++shots; });
    GunTrigger* trigger = game.world->FindObjectOfType<GunTrigger>();
    ASSERT_NE(trigger, nullptr);

    for (int round = 0; round < 2; ++round) {
        Vec2 at = game.finger.Locate(*trigger);
        game.finger.Press(at);
        game.finger.Release();
        game.finger.Seconds(0.4);  // the hammer falls, the shot goes, the smoke rises
        EXPECT_EQ(shots, round + 1);
        EXPECT_GT(LiveSmoke(*game.world), 0) << "round " << round << ": the shot puffs smoke";
        game.finger.Seconds(4);
        EXPECT_EQ(LiveSmoke(*game.world), 0) << "round " << round << ": every puff has gone";
    }
}

}  // namespace
}  // namespace brasslyn::testing
