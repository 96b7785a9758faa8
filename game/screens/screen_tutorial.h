#pragma once
// PLACEHOLDER for the guided tutorial of the first visit to the handgun scene: a screen that says
// the tutorial comes later and has one button on to the gun selection. It runs no tutorial steps,
// fires nothing and unlocks nothing; the tutorial issue replaces it under the same name.
#include "game/ui/screen_base.h"

namespace brasslyn {

class ScreenTutorial : public ScreenBase {
    BRASSLYN_CLASS(ScreenTutorial, ScreenBase)
  public:
    template <class V>
    void Reflect(V& v) {
        ScreenBase::Reflect(v);
    }
    // Hides this screen and shows the gun selection.
    void OnBtnContinueClick();
};

}  // namespace brasslyn
