/*
 * Spawns a pooled effect at its point on each shot, and prewarms that pool with the same duration
 * the copies stay out. Without a point or a template nothing is spawned.
 */
#include "game/machinegun/gun_effect_machine.h"

#include "engine/core/register.h"
#include "game/base/pool_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunEffectMachine)

void GunEffectMachine::PrewarmPools(PoolManager& pools, float shotInterval) {
    pools.Prewarm(pf.get(), duration, shotInterval);
}

void GunEffectMachine::OnTrigger() {
    PoolManager* pools = PoolManager::Instance(world());
    if (pools && tf && pf) pools->SpawnForAWhile(pf.get(), *tf, duration);
}

}  // namespace brasslyn
