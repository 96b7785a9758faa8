#include "game/machinescreens/mc_popup_remove_ads.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "engine/ui/ui_handlers.h"

namespace brasslyn {

BRASSLYN_REGISTER(McPopupRemoveAds)
BRASSLYN_UI_HANDLER(McPopupRemoveAds, OnBtnCloseClick)
BRASSLYN_UI_HANDLER(McPopupRemoveAds, OnBtnRemoveAdsClick)

void McPopupRemoveAds::OnShow() {
    PopupBase::OnShow();
    if (!tfContent) return;
    Transform* tf = &tfContent->transform();
    Tween::Kill(*tf);
    tf->SetLocalScale({0, 1, 1});
    Tween::LocalScale(*tf, 1.25f, 0.25f).OnComplete([tf] {
        Tween::LocalScale(*tf, 0.75f, 0.25f).OnComplete([tf] { Tween::LocalScale(*tf, 1.0f, 0.25f); });
    });
}

void McPopupRemoveAds::OnBtnCloseClick() {
    if (!tfContent) {
        OnHide();
        return;
    }
    Transform* tf = &tfContent->transform();
    Tween::Kill(*tf);
    Tween::LocalScale(*tf, 0.75f, 0.25f).OnComplete([this, tf] {
        Tween::LocalScale(*tf, 1.25f, 0.25f).OnComplete([this, tf] {
            Tween::LocalScale(*tf, Vec3{0, 1, 1}, 0.15f).OnComplete([this] { OnHide(); });
        });
    });
}

}  // namespace brasslyn
