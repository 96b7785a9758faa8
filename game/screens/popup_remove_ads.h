#pragma once
// The remove-ads offer: its content box bounces in and out. There is no purchase behind it.
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupRemoveAds : public PopupBase {
    BRASSLYN_CLASS(PopupRemoveAds, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfContent", tfContent);
        v("btnRemoveAds", btnRemoveAds);
        v("btnAdsHome", btnAdsHome);
    }
    Ref<RectTransform> tfContent;
    Ref<Button> btnRemoveAds, btnAdsHome;

    void OnInit() override { PopupBase::OnInit(); }
    // Bounces in over 0.75 s: from flat to 1.25, 0.75, 1.
    void OnShow() override;
    // Bounces out over 0.65 s, then hides.
    void OnBtnCloseClick();
    void OnBtnRemoveAdsClick() {}
};

}  // namespace brasslyn
