#pragma once
// The level-lost popup that GameManager.OnLoss shows; the gun modes never lose a level, so only the
// level hooks stand behind it.
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupLose : public PopupBase {
    BRASSLYN_CLASS(PopupLose, PopupBase)
  public:
    template <class V>
    void Reflect(V&) {}
    // Hides the popup, reloads and restarts the level.
    void OnBtnReplayClick();
    // Hides the popup and the in-game screen, shows the home screen, reloads the level.
    void OnBtnHomeClick();
};

}  // namespace brasslyn
