/*
 * Scales a stick's direction by a squared push, so pointer speed follows the screen's height.
 */
#include "engine/input/stick_pointer.h"

#include <algorithm>

namespace brasslyn {

Vec2 StickPointer::Velocity(Vec2 stick, int screenHeight) {
    float length = stick.Length();
    if (length <= kDeadZone) return {};
    // At length 0.6 the push is 0.5, a quarter of full speed; corners beyond length 1 are capped.
    float push = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    float speed = push * push * kFullPushHeightsPerSecond * static_cast<float>(screenHeight);
    return stick / length * speed;
}

}  // namespace brasslyn
