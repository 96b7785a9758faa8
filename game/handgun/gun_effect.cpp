#include "game/handgun/gun_effect.h"

#include "engine/core/register.h"
#include "game/base/pool_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunEffect)

void GunEffect::OnTrigger() {
    PoolManager* pools = PoolManager::Instance(world());
    if (pools && tf && pf) pools->SpawnForAWhile(pf.get(), *tf, duration);
}

}  // namespace brasslyn
