#pragma once
// A home screen over the gun scene, with select, no-ads and settings buttons. The handgun mode has
// no route to it; it is kept for the win and lose popups' home buttons.
#include "game/ui/screen_base.h"

namespace brasslyn {

class ScreenHome : public ScreenBase {
    BRASSLYN_CLASS(ScreenHome, ScreenBase)
  public:
    template <class V>
    void Reflect(V&) {}
    static constexpr float kHideSeconds = 0.5f;  // real time the "HomeHide" state is given

    void OnShow() override;
    void OnHide() override;
    void OnBtnSelectClick();
    void OnBtnNoAdsClick();
    void OnBtnSettingClick();
};

}  // namespace brasslyn
