#pragma once
// The machine-gun scene's home screen: reached only from the level-won popup. While it shows, the
// player's object (and so the gun) is hidden.
#include "game/ui/screen_base.h"

namespace brasslyn {

class McScreenHome : public ScreenBase {
    BRASSLYN_CLASS(McScreenHome, ScreenBase)
  public:
    template <class V>
    void Reflect(V&) {}
    void OnShow() override;
    void OnHide() override;
    void OnBtnSelectClick();
    void OnBtnNoAdsClick() {}  // no purchase behind it
};

}  // namespace brasslyn
