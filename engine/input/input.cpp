#include "engine/input/input.h"

namespace brasslyn {

void Input::QueuePointerDown(Vec2 screen) {
    queue_.push_back({PointerEvent::Down, screen});
}
void Input::QueuePointerMove(Vec2 screen) {
    queue_.push_back({PointerEvent::Move, screen});
}
void Input::QueuePointerUp(Vec2 screen) {
    queue_.push_back({PointerEvent::Up, screen});
}

void Input::BeginFrame() {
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
}

Vec3 Input::acceleration() const {
    Vec3 base = hasDevice_ ? deviceAcceleration_ : Vec3{0, 0, -1};
    return base + jolt_;
}

}  // namespace brasslyn
