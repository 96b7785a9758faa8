#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/stick_pointer.h"

namespace brasslyn {

// A mouse, a finger or a script moving the pointer hides the controller's cursor.
void Input::QueuePointerDown(Vec2 screen) {
    queue_.push_back({PointerEvent::Down, screen});
    controllerPointerShown_ = false, pointerEverMoved_ = true;
    Notify({RawEvent::PointerDown, {screen.x, screen.y, 0}});
}
void Input::QueuePointerMove(Vec2 screen) {
    queue_.push_back({PointerEvent::Move, screen});
    controllerPointerShown_ = false, pointerEverMoved_ = true;
    Notify({RawEvent::PointerMove, {screen.x, screen.y, 0}});
}
void Input::QueuePointerUp(Vec2 screen) {
    queue_.push_back({PointerEvent::Up, screen});
    controllerPointerShown_ = false, pointerEverMoved_ = true;
    Notify({RawEvent::PointerUp, {screen.x, screen.y, 0}});
}

void Input::ClearController() {
    Notify({RawEvent::ControllerCleared});
    stick_ = {};
    buttonA_ = false;  // a press still held ends at the pointer on the next frame
    triggerValue_ = 0;
    hasController_ = hasGyro_ = false;
    SetControllerBackHeld(false);
}

// The stick moves the pointer by the last frame's length (the frame being started has no length
// yet), and A presses and lifts it where it is; the events join the queue like a mouse's.
void Input::StepControllerPointer() {
    Vec2 move = StickPointer::Velocity(stick_, screenHeight_) * world_->time().unscaledDeltaTime();
    bool moved = move.x != 0 || move.y != 0;
    bool pressChanged = buttonA_ != buttonAWasHeld_;
    buttonAWasHeld_ = buttonA_;
    // A pull of the trigger shows where the pointer is too: the controller is in use.
    bool pulled = !trigger_.held() && triggerValue_ >= AnalogTrigger::kPressAt;
    if (!moved && !pressChanged && !(pulled && !controllerPointerShown_)) return;
    Vec2 at = position_;
    if (!queue_.empty()) at = queue_.back().position;
    if (!controllerPointerShown_ && !pointerEverMoved_ && queue_.empty()) {
        at = {screenWidth_ * 0.5f, screenHeight_ * 0.5f};  // first use: from the middle of the screen
        queue_.push_back({PointerEvent::Move, at});
    }
    if (moved) {
        at.x = std::clamp(at.x + move.x, 0.0f, static_cast<float>(std::max(0, screenWidth_ - 1)));
        at.y = std::clamp(at.y + move.y, 0.0f, static_cast<float>(std::max(0, screenHeight_ - 1)));
        queue_.push_back({PointerEvent::Move, at});
    }
    if (pressChanged) queue_.push_back({buttonA_ ? PointerEvent::Down : PointerEvent::Up, at});
    controllerPointerShown_ = true;
}

void Input::SetPointerBlocked(bool blocked) {
    if (blocked) {
        blocked_ = true;
        unblockOnRelease_ = false;
    } else if (held_ || down_ || up_) {
        unblockOnRelease_ = true;  // the rest of this touch still belongs to the overlay
    } else {
        blocked_ = false;
    }
}

void Input::BeginFrame() {
    StepControllerPointer();
    trigger_.Update(triggerValue_);
    if (unblockOnRelease_ && !held_) blocked_ = unblockOnRelease_ = false;
    down_ = up_ = false;
    lastPosition_ = position_;
    // A press and a release in the same frame both count: the game sees the press this frame and
    // the release the next, so a quick click is never lost.
    size_t consumed = 0;
    for (; consumed < queue_.size(); ++consumed) {
        const PointerEvent& e = queue_[consumed];
        if (e.kind == PointerEvent::Up && down_) break;  // keep it for the next frame
        position_ = e.position;
        if (e.kind == PointerEvent::Down && !held_) down_ = held_ = true;
        if (e.kind == PointerEvent::Up && held_) {
            up_ = true;
            held_ = false;
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(consumed));
    delta_ = (down_ ? Vec2{} : position_ - lastPosition_);
    back_ = backQueued_;
    backQueued_ = false;
    activeTimedJolt_ = timedJoltFrames_ > 0 ? timedJolt_ : Vec3{};
    if (timedJoltFrames_ > 0) --timedJoltFrames_;
    activity_ = static_cast<uint8_t>(
        (down_ || up_ || held_ ? kPointerActivity : 0) | (down_ || up_ ? kPointerEdgeActivity : 0) |
        (back_ ? kBackActivity : 0) |
        (trigger_.wentDown() || trigger_.held() || trigger_.wentUp() ? kTriggerActivity : 0) |
        (controllerPointerShown_ ? kControllerPointerActivity : 0) | (viewChanged_ ? kViewActivity : 0));
    viewChanged_ = false;
}

Input::AccelerometerSource Input::accelerometerSource() const {
    if (hasDevice_) return AccelerometerSource::Device;
    if (hasController_ || hasGyro_) return AccelerometerSource::Controller;
    return AccelerometerSource::Simulated;
}

Vec3 Input::acceleration() const {
    Vec3 base{0, 0, -1};
    if (hasDevice_)
        base = deviceAcceleration_;
    else if (hasController_)
        base = controllerAcceleration_;
    // A controller's turn adds its jolt to its own accelerometer (or to the resting phone when it
    // has only a gyro): held in two hands it moves less than a flicked phone, and turns more.
    if (!hasDevice_ && hasGyro_) base = base + rotationRate_ * kGyroJoltG;
    // Jolts add to any source, so the shake key and the scenario's shake work everywhere.
    return base + jolt_ + activeTimedJolt_;
}

}  // namespace brasslyn
