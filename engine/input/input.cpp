#include "engine/input/input.h"

namespace brasslyn {

void Input::QueuePointerDown(Vec2 screen) {
    queue_.push_back({PointerEvent::Down, screen});
    Notify({RawEvent::PointerDown, {screen.x, screen.y, 0}});
}
void Input::QueuePointerMove(Vec2 screen) {
    queue_.push_back({PointerEvent::Move, screen});
    Notify({RawEvent::PointerMove, {screen.x, screen.y, 0}});
}
void Input::QueuePointerUp(Vec2 screen) {
    queue_.push_back({PointerEvent::Up, screen});
    Notify({RawEvent::PointerUp, {screen.x, screen.y, 0}});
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
}

Input::AccelerometerSource Input::accelerometerSource() const {
    if (hasDevice_) return AccelerometerSource::Device;
    if (hasController_) return AccelerometerSource::Controller;
    return AccelerometerSource::Simulated;
}

Vec3 Input::acceleration() const {
    Vec3 base{0, 0, -1};
    if (hasDevice_)
        base = deviceAcceleration_;
    else if (hasController_)
        base = controllerAcceleration_;
    // Jolts add to any source, so the shake key and the scenario's shake work everywhere.
    return base + jolt_ + activeTimedJolt_;
}

}  // namespace brasslyn
