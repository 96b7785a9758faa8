#include "game/handgun/gun_effect.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunEffect)

void GunEffect::OnTrigger() {
    PoolManager* pools = PoolManager::Instance(world());
    Transform* at = tf.get();
    if (!pools || !at || !pf) return;
    Transform* smoke = pools->SpawnObject(pf.get());
    if (!smoke) return;
    smoke->SetPosition(at->position());
    smoke->SetRotation(at->rotation());
    smoke->SetLocalScale(at->localScale());
    // Owned by the world, not by this part: the smoke goes back even if the gun is replaced.
    Ref<Transform> handle = smoke;
    Tween::DelayedCall(
        world(), duration,
        [handle] {
            if (Transform* t = handle.get())
                if (PoolManager* p = PoolManager::Instance(t->world())) p->DespawnObject(t);
        },
        true);
}

}  // namespace brasslyn
