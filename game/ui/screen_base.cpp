/*
 * Shows and hides screens, popups and tabs through one helper that sets a canvas group's opacity
 * and touch blocking together. Screens and popups also report each change to the trace, under the
 * name GetName returns. A TabToggle links a toggle's value to its tab once OnInit has added the
 * listener.
 */
#include "game/ui/screen_base.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/ui/selectable.h"
#include "game/ui/framework_utility.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenBase)
BRASSLYN_REGISTER(PopupBase)
BRASSLYN_REGISTER(TabBase)
BRASSLYN_REGISTER(TabToggle)

void FrameWorkUtility::SetActive(CanvasGroup* group, bool isActive, float fadeTime) {
    // A screen or popup without a group still goes on to emit its trace event.
    if (!group) return;
    // A fade still running would go on writing alpha over the value set below.
    Tween::Kill(*group);
    // Set ahead of the fade, so a group that is fading out stops taking touches while it is still
    // visible.
    group->blocksRaycasts = isActive;
    float target = isActive ? 1.0f : 0.0f;
    if (fadeTime <= 0)
        group->alpha = target;
    else
        Tween::To(*group, group->alpha, target, fadeTime);
}

void FrameWorkUtility::Log(const std::exception& e) {
    Debug::LogError("[Exception]{}", e.what());
}

namespace {
// `screen` / `popup` {name, shown}: what the player sees come and go.
void TraceShown(Component& c, const char* event, const std::string& name, bool shown) {
    c.world().trace().Emit(event, [&](auto& j) {
        j["name"] = name;
        j["shown"] = shown;
    });
}
}  // namespace

void ScreenBase::OnShow() {
    FrameWorkUtility::SetActive(cvGroup.get(), true, 0);
    isShowing = true;
    TraceShown(*this, "screen", GetName(), true);
}

void ScreenBase::OnHide() {
    FrameWorkUtility::SetActive(cvGroup.get(), false, 0);
    isShowing = false;
    TraceShown(*this, "screen", GetName(), false);
}

void PopupBase::OnShow() {
    FrameWorkUtility::SetActive(canvasGroup.get(), true, 0);
    TraceShown(*this, "popup", GetName(), true);
}

void PopupBase::OnHide() {
    FrameWorkUtility::SetActive(canvasGroup.get(), false, 0);
    TraceShown(*this, "popup", GetName(), false);
}

void TabBase::OnShowTab() {
    FrameWorkUtility::SetActive(groupTab.get(), true, 0);
}
void TabBase::OnHideTab() {
    FrameWorkUtility::SetActive(groupTab.get(), false, 0);
}

void TabToggle::OnInit() {
    if (!togTab) return;
    // Goes through the virtual methods, so a derived toggle can change what on and off do. OnInit
    // itself neither shows nor hides the tab.
    togTab->onValueChanged.AddListener([this](bool on) {
        if (on)
            OnShowToggleTab();
        else
            OnHideToggleTab();
    });
}

void TabToggle::OnShowToggleTab() {
    if (tab) tab->OnShowTab();
}

void TabToggle::OnHideToggleTab() {
    if (tab) tab->OnHideTab();
}

void TabToggle::SetToggle(bool on) {
    // Moves only the toggle; the tab follows through the onValueChanged listener.
    if (togTab) togTab->SetIsOn(on);
}

}  // namespace brasslyn
