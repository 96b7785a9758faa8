/*
 * Waits for the controller's pointer to show, raises one toast and stops its own updates; with no
 * toast service the single chance is still spent.
 */
#include "game/feedback/controller_hint.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(ControllerHint)

void ControllerHint::Update() {
    if (shown_) return PauseFrameUpdates();  // once a run
    if (!world().input().controllerPointerShown()) return;
    shown_ = true;
    PauseFrameUpdates();
    if (Toast* toast = Platform(world()).toast) toast->Show(kText);
}

}  // namespace brasslyn
