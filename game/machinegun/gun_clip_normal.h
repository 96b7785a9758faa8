#pragma once
// A box magazine: a press tilts it, drops it out, puts it back and refills the gun (1.2 s).
#include "game/machinegun/gun_clip_machine.h"

namespace brasslyn {

class GunClipNormal : public GunClipMachine {
    BRASSLYN_CLASS(GunClipNormal, GunClipMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rotateTime", rotateTime);
        v("moveTime", moveTime);
        v("angle", angle);
        v("posY", posY);
    }
    float rotateTime = 0.2f;
    float moveTime = 0.4f;
    float angle = -30;
    float posY = -2.5f;  // the local height it drops to
    float startY = 0;
    bool isReloading = false;

    void Awake() override;
    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    void OnReload() override;
};

}  // namespace brasslyn
