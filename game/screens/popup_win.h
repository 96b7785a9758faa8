#pragma once
// The level-won popup that GameManager.OnWin shows; the gun modes never win a level, so only the
// level hooks stand behind it.
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupWin : public PopupBase {
    BRASSLYN_CLASS(PopupWin, PopupBase)
  public:
    template <class V>
    void Reflect(V&) {}
    // Hides the popup and the in-game screen, shows the home screen, reloads the level.
    void OnBtnNextClick();
};

}  // namespace brasslyn
