#pragma once
// The machine-gun scene's level-won and level-lost popups. The machine-gun mode has no levels, so
// nothing opens them; their buttons lead to the home screen or restart the level.
#include "game/ui/screen_base.h"

namespace brasslyn {

class McPopupWin : public PopupBase {
    BRASSLYN_CLASS(McPopupWin, PopupBase)
  public:
    template <class V>
    void Reflect(V&) {}
    // Hides the popup and the in-game screen, shows the home screen, reloads the level.
    void OnBtnNextClick();
};

class McPopupLose : public PopupBase {
    BRASSLYN_CLASS(McPopupLose, PopupBase)
  public:
    template <class V>
    void Reflect(V&) {}
    // Hides the popup, reloads and restarts the level.
    void OnBtnReplayClick();
    // Hides the popup and the in-game screen, shows the home screen, reloads the level.
    void OnBtnHomeClick();
};

}  // namespace brasslyn
