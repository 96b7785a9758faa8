#pragma once
// The bolt (charging handle): it cycles back and forth on every shot and throws the spent case;
// pulled back by a downward drag it ejects the chambered round and, held at the end, tips the gun;
// let go it springs forward. The gun fires only with a round chambered.
#include "engine/core/math.h"
#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class GunReloadPartMachine : public GunElementMachine {
    BRASSLYN_CLASS(GunReloadPartMachine, GunElementMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rotateGunSpeed", rotateGunSpeed);
        v("targetPos", targetPos);
        v("dragSpeed", dragSpeed);
        v("triggerSpeed", triggerSpeed);
        v("targetRotate", targetRotate);
    }
    bool isLoadBullet = true;
    float rotateGunSpeed = 4;
    float targetPos = 0.5f;   // local x fully pulled back
    float dragSpeed = 0.25f;  // units per pixel of drag per second
    float triggerSpeed = 10;  // units per second of the automatic cycle
    Quat targetRotate = Quat::Euler(0, 0, -1);
    bool isDrag = false;
    float startPosX = 0;  // the rest position

    void Awake() override;
    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    void OnDrag(Vec2 dragDif) override;
    void OnRelease() override;
    void OnTrigger() override;
    void PrewarmPools(PoolManager& pools, float shotInterval) override;
    void OnReloadDone() override { isLoadBullet = true; }
    bool CheckElement() override { return isLoadBullet; }
};

// A second handle that never blocks firing: it only cycles once after each reload.
class GunReloadPart2 : public GunReloadPartMachine {
    BRASSLYN_CLASS(GunReloadPart2, GunReloadPartMachine)
  public:
    template <class V>
    void Reflect(V&) {}
    void OnTrigger() override {}
    void PrewarmPools(PoolManager&, float) override {}  // it drops no casing
    void OnReloadDone() override;
    bool CheckElement() override { return true; }
};

}  // namespace brasslyn
