#pragma once
// The safety lever: a tap turns it on or off; the gun fires only with it off.
#include "game/handgun/gun_element.h"

namespace brasslyn {

class GunLock : public GunElement {
    BRASSLYN_CLASS(GunLock, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("islock", islock);
        v("targetAngle", targetAngle);
        v("rotateSpeed", rotateSpeed);
    }
    bool islock = true;
    float targetAngle = 60;  // the lever's angle with the safety off
    float rotateSpeed = 250;

    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    bool CheckElement() override { return !islock; }
    void ShowShoot() override;
    void OnReset() override;
};

}  // namespace brasslyn
