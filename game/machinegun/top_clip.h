#pragma once
// A belt gun's top cover: a press opens or closes it, and it blocks firing while open; on an empty
// gun a press runs the belt reload (open, a fresh belt slides up, close).
#include "game/machinegun/gun_clip_machine.h"

namespace brasslyn {

class BulletController;

class TopClip : public GunClipMachine {
    BRASSLYN_CLASS(TopClip, GunClipMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("bulletController", bulletController);
        v("targetAngle", targetAngle);
        v("timeRotate", timeRotate);
    }
    Ref<BulletController> bulletController;
    float targetAngle = 30;  // the open angle
    float timeRotate = 0.3f;
    bool isOpen = false;
    bool isReload = false;  // a belt reload is running

    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    bool CheckElement() override { return !isOpen; }
    void OnReload() override;
    void OnClose();

  private:
    void Rotate();
    void OnRotated();
};

}  // namespace brasslyn

// The belt is reflected by reference above, so it must be complete wherever the cover is.
#include "game/machinegun/bullet_controller.h"  // IWYU pragma: export
