#pragma once
// The first time in a run that a game controller moves the pointer (or presses or pulls), a toast
// says what its controls do, so a player who never read the controls list finds the trigger and
// the back button. Lives on the start-up scene's kept object.
#include "engine/core/component.h"
#include "engine/core/frame_activity.h"

namespace brasslyn {

class ControllerHint : public Component {
    BRASSLYN_CLASS(ControllerHint, Component)
  public:
    ControllerHint() { UpdateOnlyOn(kControllerPointerActivity); }
    template <class V>
    void Reflect(V&) {}
    static constexpr const char* kText =
        "Controller: the stick moves the pointer, A taps, B goes back, the trigger fires";

    void Update() override;

  private:
    bool shown_ = false;
};

}  // namespace brasslyn
