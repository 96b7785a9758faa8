#pragma once
#include <cstdint>

namespace brasslyn {

// What the player did in a frame, as bits: for components whose Update has work only then
// (Component::UpdateOnlyOn). The pointer and the trigger count in every frame they are down, held
// or let go, the controller's pointer in every frame it is shown, and the view in the first frame
// after the screen changed size or a camera's view changed (Input::NoteViewChanged).
enum InputActivity : uint8_t {
    kPointerActivity = 1 << 0,
    kBackActivity = 1 << 1,
    kTriggerActivity = 1 << 2,
    kControllerPointerActivity = 1 << 3,
    kViewActivity = 1 << 4,
};

}  // namespace brasslyn
