#include "game/ui/screen_base.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "engine/ui/selectable.h"
#include "game/ui/framework_utility.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenBase)
BRASSLYN_REGISTER(PopupBase)
BRASSLYN_REGISTER(TabBase)
BRASSLYN_REGISTER(TabToggle)

void FrameWorkUtility::SetActive(CanvasGroup* group, bool isActive, float fadeTime) {
    if (!group) return;
    Tween::Kill(*group);
    group->blocksRaycasts = isActive;
    float target = isActive ? 1.0f : 0.0f;
    if (fadeTime <= 0) group->alpha = target;
    else Tween::To(*group, group->alpha, target, fadeTime);
}

void FrameWorkUtility::Log(const std::exception& e) { Debug::LogError("[Exception]{}", e.what()); }

void ScreenBase::OnShow() {
    FrameWorkUtility::SetActive(cvGroup.get(), true, 0);
    isShowing = true;
}

void ScreenBase::OnHide() {
    FrameWorkUtility::SetActive(cvGroup.get(), false, 0);
    isShowing = false;
}

void PopupBase::OnShow() { FrameWorkUtility::SetActive(canvasGroup.get(), true, 0); }
void PopupBase::OnHide() { FrameWorkUtility::SetActive(canvasGroup.get(), false, 0); }

void TabBase::OnShowTab() { FrameWorkUtility::SetActive(groupTab.get(), true, 0); }
void TabBase::OnHideTab() { FrameWorkUtility::SetActive(groupTab.get(), false, 0); }

void TabToggle::OnInit() {
    if (!togTab) return;
    togTab->onValueChanged.AddListener([this](bool on) {
        if (on) OnShowToggleTab();
        else OnHideToggleTab();
    });
}

void TabToggle::OnShowToggleTab() {
    if (tab) tab->OnShowTab();
}

void TabToggle::OnHideToggleTab() {
    if (tab) tab->OnHideTab();
}

void TabToggle::SetToggle(bool on) {
    if (togTab) togTab->SetIsOn(on);
}

}  // namespace brasslyn
