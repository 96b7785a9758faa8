/*
 * Has pool copies made ahead at setup, then borrows one at the anchor for each shot, doing nothing
 * if the pool, anchor or object is missing.
 */
#include "game/handgun/gun_effect.h"

#include "engine/core/register.h"
#include "game/base/pool_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunEffect)

void GunEffect::PrewarmPools(PoolManager& pools, float shotInterval) {
    pools.Prewarm(pf.get(), duration, shotInterval);
}

void GunEffect::OnTrigger() {
    PoolManager* pools = PoolManager::Instance(world());
    if (pools && tf && pf) pools->SpawnForAWhile(pf.get(), *tf, duration);
}

}  // namespace brasslyn
