/*
 * Gives the flash's three layers new random scales, and two of them new angles, for each shot. A
 * layer that isn't set is skipped.
 */
#include "game/handgun/muzzle_flash.h"

#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {

BRASSLYN_REGISTER(MuzzleFlash)

void MuzzleFlash::Awake() {
    // Kept once because Vary overwrites this x. Scaling the current value instead would add up: a
    // reach of 0.5 at size 2 gives 1, then 2 on the next shot.
    if (Transform* t = glow.get()) glowReach_ = t->localPosition().x;
}

void MuzzleFlash::Vary(float size) {
    World& w = world();
    if (Transform* t = glow.get()) {
        float s = size * w.RandomRange(0.9f, 1.15f);
        t->SetLocalScale({s, s, 1});
        Vec3 p = t->localPosition();
        t->SetLocalPosition({glowReach_ * size, p.y, p.z});  // a bigger flash burns further out
    }
    if (Transform* t = petals.get()) {
        // Longer or shorter, fuller or thinner, tipped a little, sometimes mirrored.
        float flip = w.RandomRange(0, 2) == 0 ? 1.0f : -1.0f;
        // A negative y scale mirrors the petals top to bottom.
        t->SetLocalScale({size * w.RandomRange(0.8f, 1.25f), flip * size * w.RandomRange(0.8f, 1.15f), 1});
        t->SetLocalEulerAngles({0, 0, w.RandomRange(-9.0f, 9.0f)});
    }
    if (Transform* t = core.get()) {
        t->SetLocalScale({size * w.RandomRange(0.85f, 1.2f), size * w.RandomRange(0.9f, 1.1f), 1});
        t->SetLocalEulerAngles({0, 0, w.RandomRange(-4.0f, 4.0f)});
    }
}

}  // namespace brasslyn
