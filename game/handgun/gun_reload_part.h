#pragma once
// The slide: pulled back by a downward drag it chambers a round (ejecting one already chambered);
// let go it springs forward; after a shot it cycles, or stays back on the last round.
#include "engine/core/math.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class GunReloadPart : public GunElement {
    BRASSLYN_CLASS(GunReloadPart, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rotateGunSpeed", rotateGunSpeed);
        v("targetPos", targetPos);
        v("dragSpeed", dragSpeed);
        v("triggerSpeed", triggerSpeed);
        v("targetRotate", targetRotate);
    }
    bool isLoadBullet = false;
    float rotateGunSpeed = 4;
    float targetPos = -1.5f;  // local x of the slide fully back
    float dragSpeed = 1;      // units per pixel of drag per second
    float triggerSpeed = 10;  // units per second when it moves by itself
    Quat targetRotate = Quat::Euler(0, 0, -1);
    bool isDrag = false;

    void Awake() override { isLoadBullet = false; }
    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    void OnDrag(Vec2 dragDif) override;
    void OnRelease() override;
    void OnTrigger() override;
    bool CheckElement() override { return isLoadBullet; }
    void ShowShoot() override;
    void OnReset() override { isLoadBullet = false; }

  private:
    void ShowLoaded();
};

}  // namespace brasslyn
