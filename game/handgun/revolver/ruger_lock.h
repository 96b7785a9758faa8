#pragma once
// The revolver's cylinder latch: a tap opens the cylinder (it swings out) or closes it again. The
// gun fires only with it latched.
#include "game/handgun/gun_element.h"
#include "game/handgun/revolver/ruger_reload.h"

namespace brasslyn {

class RugerLock : public GunElement {
    BRASSLYN_CLASS(RugerLock, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isLock", isLock);
        v("rugerReload", rugerReload);
    }
    float startX = 0;
    bool isLock = true;  // cylinder closed and latched
    Ref<RugerReload> rugerReload;

    void Awake() override { startX = transform().localPosition().x; }
    void OnPress() override { OnPresHandle(); }
    bool CheckElement() override { return isLock; }
    void ShowShoot() override;
    void OnReset() override;
    void OnPresHandle();
};

}  // namespace brasslyn
