#pragma once
// The derringer's barrel block: with the latch open, a drag to the right tips it open (the gun
// drops to make room and the cartridges come to their stands); a drag to the left closes it.
#include <vector>

#include "engine/content/content_library.h"
#include "game/handgun/derringer/cobra_bullet.h"
#include "game/handgun/derringer/cobra_lock_pipe.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class CobraPipe : public GunElement {
    BRASSLYN_CLASS(CobraPipe, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("cobraBulletList", cobraBulletList);
        v("cobraLockPipe", cobraLockPipe);
        v("targetAngle", targetAngle);
        v("rotateTime", rotateTime);
        v("openClip", openClip);
        v("closeClip", closeClip);
    }
    bool isOpened = false;
    bool isOpening = false;
    std::vector<Ref<CobraBullet>> cobraBulletList;  // both cartridges
    Ref<CobraLockPipe> cobraLockPipe;
    float targetAngle = -180;  // open
    float rotateTime = 1;      // seconds to open or close
    const AudioClip* openClip = nullptr;
    const AudioClip* closeClip = nullptr;

    void OnDrag(Vec2 dragDif) override;
};

}  // namespace brasslyn
