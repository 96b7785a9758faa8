#pragma once
// The hammer: cocked or lowered by hand, it falls when the trigger is pulled and fires the gun as
// it lands; the trigger's release cocks it again.
#include "engine/content/media.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class GunBackTrigger : public GunElement {
    BRASSLYN_CLASS(GunBackTrigger, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("islock", islock);
        v("targetAngle", targetAngle);
        v("rotateSpeed", rotateSpeed);
        v("allowShoot", allowShoot);
        v("audioClip", audioClip);
    }
    bool islock = false;
    float targetAngle = 45;
    float rotateSpeed = 250;
    bool allowShoot = true;
    const AudioClip* audioClip = nullptr;

    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    void OnReset() override;

    virtual void OnShoot();
    virtual void ResetHammer();
    virtual bool AllowShoot() { return allowShoot; }
    virtual void OnShootDone() {}

  private:
    void CockAgain();
    bool isFalling_ = false;
    bool resetAfterFall_ = false;  // the trigger was let go while the hammer was still falling
};

}  // namespace brasslyn
