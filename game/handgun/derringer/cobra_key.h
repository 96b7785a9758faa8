#pragma once
// The derringer's extractor: with the latch open and the block open, a drag to the left draws the
// cartridges (or fired cases) out of the barrels; let go, it springs back.
#include <vector>

#include "game/handgun/derringer/cobra_bullet.h"
#include "game/handgun/derringer/cobra_lock_pipe.h"
#include "game/handgun/derringer/cobra_pipe.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class CobraKey : public GunElement {
    BRASSLYN_CLASS(CobraKey, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("cobraPipe", cobraPipe);
        v("cobraLockPipe", cobraLockPipe);
        v("cobraBulletList", cobraBulletList);
        v("tfEnd", tfEnd);
        v("speedMove", speedMove);
        v("rotateStartSpeed", rotateStartSpeed);
    }
    Ref<CobraPipe> cobraPipe;
    Ref<CobraLockPipe> cobraLockPipe;
    std::vector<Ref<CobraBullet>> cobraBulletList;
    Ref<Transform> tfEnd;
    float speedMove = 10;          // approach rate per second
    float rotateStartSpeed = 500;  // return speed, units per second
    Vec3 startPos;

    void Awake() override { startPos = transform().localPosition(); }
    void OnDrag(Vec2 dragDif) override;
    void OnRelease() override;
};

}  // namespace brasslyn
