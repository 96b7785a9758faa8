#pragma once
// The swipe control of the slide step: a finger put down on it and lifted more than maxOffset
// screen pixels lower (anywhere on the screen) fires onClick. Shorter or upward swipes do nothing.
// The press counts only when this control is what the touch lands on, so a control under a
// dimmed layer or in a hidden screen cannot be swiped.
#include "engine/core/component.h"
#include "engine/core/frame_activity.h"
#include "engine/ui/ui_event.h"

namespace brasslyn {

class ReloadTrigger : public Component {
    BRASSLYN_CLASS(ReloadTrigger, Component)
  public:
    ReloadTrigger() { UpdateOnlyOn(kPointerEdgeActivity); }
    template <class V>
    void Reflect(V& v) {
        v("onClick", onClick.authored);
        v("maxOffset", maxOffset);
    }
    UiEvent<> onClick;
    float maxOffset = 60;  // screen pixels
    float posY = 0;        // the pointer height at the press

    void OnPointerDown(float screenY);
    void OnPointerUp(float screenY);
    void Update() override;
    void OnDisable() override { isPressed_ = false; }

  private:
    bool isPressed_ = false;
};

}  // namespace brasslyn
