#pragma once
// The derringer's barrel latch: a tap turns it open or latched. The barrels fire only latched,
// and the barrel block opens only unlatched.
#include "engine/content/content_library.h"
#include "engine/physics/collider2d.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class CobraLockPipe : public GunElement {
    BRASSLYN_CLASS(CobraLockPipe, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isLock", isLock);
        v("audioClip", audioClip);
        v("boxCollider", boxCollider);
        v("targetAngle", targetAngle);
        v("rotateSpeed", rotateSpeed);
    }
    bool isLock = true;
    const AudioClip* audioClip = nullptr;
    Ref<Collider2D> boxCollider;
    float targetAngle = -180;  // unlatched
    float rotateSpeed = 500;   // degrees per second

    void OnPress() override;
    void Explain(SeeThroughList& out) const override;
    bool CheckElement() override { return isLock; }
    void ShowShoot() override;
    // Its collider on exactly when not locked (nothing calls it).
    void LockBox(bool lock);
};

}  // namespace brasslyn
