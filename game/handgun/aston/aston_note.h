#pragma once
// The Aston's percussion cap: shown when the hammer is cocked, a tap seats it on the nipple, and
// only then may the gun fire; a shot uses it up.
#include "engine/content/content_library.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class AstonNote : public GunElement {
    BRASSLYN_CLASS(AstonNote, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfTarget", tfTarget);
        v("audioClip", audioClip);
    }
    Ref<Transform> tfTarget;  // the cap's place on the gun
    const AudioClip* audioClip = nullptr;
    bool isLock = true;  // not in place: the gun may not fire
    Vec3 startPos;

    void Awake() override;
    void OnPress() override;
    void OnTrigger() override;
    bool CheckElement() override { return !isLock; }
    void ShowShoot() override;
    // The hammer is cocked: the cap is offered at its start place.
    void Open();
};

}  // namespace brasslyn
