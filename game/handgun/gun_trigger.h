#pragma once
// The trigger: a touch releases the shot (through the hammer when the gun has one); held, it turns
// toward its pulled angle; let go, it returns and only then accepts the next pull.
#include "engine/core/math.h"
#include "game/handgun/gun_back_trigger.h"

namespace brasslyn {

class GunTrigger : public GunElement {
    BRASSLYN_CLASS(GunTrigger, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("targetAngle", targetAngle);
        v("rotateEndSpeed", rotateEndSpeed);
        v("rotateStartSpeed", rotateStartSpeed);
        v("gunBackTrigger", gunBackTrigger);
    }
    float targetAngle = -45;
    Quat targetRotate;
    float rotateEndSpeed = 10;
    float rotateStartSpeed = 500;
    Ref<GunBackTrigger> gunBackTrigger;
    bool allowTrigger = true;

    void Start() override;
    void OnPress() override;
    void OnDrag(Vec2 dragDif) override;
    void OnRelease() override;
    void CancleReset();
};

}  // namespace brasslyn
