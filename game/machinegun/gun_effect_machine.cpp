#include "game/machinegun/gun_effect_machine.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunEffectMachine)

void GunEffectMachine::OnTrigger() {
    PoolManager* pools = PoolManager::Instance(world());
    Transform* at = tf.get();
    if (!pools || !at || !pf) return;
    Transform* effect = pools->SpawnObject(pf.get());
    if (!effect) return;
    effect->SetPosition(at->position());
    effect->SetRotation(at->rotation());
    effect->SetLocalScale(at->localScale());
    // Owned by the world, not by this part: the effect goes back even if the gun is replaced.
    Ref<Transform> handle = effect;
    Tween::DelayedCall(
        world(), duration,
        [handle, w = &world()] {
            if (Transform* t = handle.get())
                if (PoolManager* p = PoolManager::Instance(*w)) p->DespawnObject(t);
        },
        true);
}

}  // namespace brasslyn
