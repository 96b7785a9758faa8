#pragma once
// The revolver's extractor rod: pulled down with the cylinder out, it pushes the cartridges back
// into the speed-loader once it passes posXTarget; let go, it springs back.
#include "game/handgun/gun_element.h"
#include "game/handgun/revolver/ruger_reload.h"

namespace brasslyn {

class RugerRemoveBullet : public GunElement {
    BRASSLYN_CLASS(RugerRemoveBullet, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("posXTarget", posXTarget);
        v("posXLimit", posXLimit);
        v("moveSpeed", moveSpeed);
        v("moveBackSpeed", moveBackSpeed);
        v("rugerReload", rugerReload);
    }
    float posXStart = 0;
    float posXTarget = -0.3f;  // below this local x the cartridges come out
    float posXLimit = -0.5f;   // where the rod heads while dragged
    float moveSpeed = 1.5f;    // approach rate per second
    float moveBackSpeed = 10;  // units per second
    Ref<RugerReload> rugerReload;

    void Awake() override { posXStart = transform().localPosition().x; }
    void OnPress() override;
    void OnDrag(Vec2 dragDif) override;
    void OnRelease() override;
};

}  // namespace brasslyn
