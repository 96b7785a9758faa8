/*
 * Animates the offer's content box with chained scale tweens, each stage starting when the last
 * completes. Closing hides the popup only after the final stage, or at once when there is no box
 * to animate.
 */
#include "game/screens/popup_remove_ads.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "engine/ui/ui_handlers.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupRemoveAds)
BRASSLYN_UI_HANDLER(PopupRemoveAds, OnBtnCloseClick)
BRASSLYN_UI_HANDLER(PopupRemoveAds, OnBtnRemoveAdsClick)

void PopupRemoveAds::OnShow() {
    PopupBase::OnShow();
    if (!tfContent) return;
    Transform* tf = &tfContent->transform();
    Tween::Kill(*tf);
    // Flat in x only, so the box opens sideways while its height starts at full size.
    tf->SetLocalScale({0, 1, 1});
    Tween::LocalScale(*tf, 1.25f, 0.25f).OnComplete([tf] {
        Tween::LocalScale(*tf, 0.75f, 0.25f).OnComplete([tf] { Tween::LocalScale(*tf, 1.0f, 0.25f); });
    });
}

void PopupRemoveAds::OnBtnCloseClick() {
    if (!tfContent) {
        OnHide();
        return;
    }
    Transform* tf = &tfContent->transform();
    Tween::Kill(*tf);
    Tween::LocalScale(*tf, 0.75f, 0.25f).OnComplete([this, tf] {
        Tween::LocalScale(*tf, 1.25f, 0.25f).OnComplete([this, tf] {
            // Ends in the same flat shape from which OnShow starts.
            Tween::LocalScale(*tf, Vec3{0, 1, 1}, 0.15f).OnComplete([this] { OnHide(); });
        });
    });
}

}  // namespace brasslyn
