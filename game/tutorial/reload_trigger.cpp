/*
 * Update passes the frame's pointer presses and releases to OnPointerDown and OnPointerUp, which
 * share the press height and the pressed flag.
 */
#include "game/tutorial/reload_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace brasslyn {

BRASSLYN_REGISTER(ReloadTrigger)

void ReloadTrigger::OnPointerDown(float screenY) {
    posY = screenY;
    isPressed_ = true;
}

void ReloadTrigger::OnPointerUp(float screenY) {
    if (!isPressed_) return;
    isPressed_ = false;
    // Screen height drops as the finger moves down: with the default 60, a press at 500 released
    // at 430 fires, and one released at 440 does not.
    if (posY - screenY > maxOffset) onClick.Invoke();
}

void ReloadTrigger::Update() {
    const Input& in = world().input();
    if (in.pointerDown()) {
        GameObject* hit = UiSystem::Of(world()).HitTest(in.pointerPosition());
        if (hit && hit->transform().IsChildOf(transform())) OnPointerDown(in.pointerPosition().y);
    }
    if (in.pointerUp()) OnPointerUp(in.pointerPosition().y);
}

}  // namespace brasslyn
