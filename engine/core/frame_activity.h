#pragma once
#include <cstdint>

namespace brasslyn {

// What happened since the last frame, as bits: for components whose Update has work only then
// (Component::UpdateOnlyOn). The input layer sets all but one (Input::BeginFrame): the pointer and
// the controller's trigger in every frame they are down, held or let go, the pointer's edges only
// in the frames it went down or up, the back key, the controller's pointer in every frame it is
// shown, and the view in the first frame after the screen changed size or a camera's view changed
// (Input::NoteViewChanged). The world sets kOtherThreadActivity when another thread raised its
// wake (World::crossThreadWake): from then to the end of the next frame's Update pass.
enum FrameActivity : uint8_t {
    kPointerActivity = 1 << 0,
    kBackActivity = 1 << 1,
    kTriggerActivity = 1 << 2,
    kControllerPointerActivity = 1 << 3,
    kViewActivity = 1 << 4,
    kOtherThreadActivity = 1 << 5,
    kPointerEdgeActivity = 1 << 6,
};

}  // namespace brasslyn
