#pragma once
// How far a game controller's stick moves the pointer: nothing inside the dead zone (a worn stick
// never drifts the pointer), then a square curve up to a full push, so small pushes place the
// pointer finely and a full push crosses the screen's height in well under a second.
#include "engine/core/math.h"

namespace brasslyn {

namespace StickPointer {

constexpr float kDeadZone = 0.2f;                   // of the stick's travel, measured from the centre
constexpr float kFullPushHeightsPerSecond = 1.25f;  // pointer speed at a full push

// The pointer's speed in screen pixels per second (y up) for a stick at `stick` (each axis -1..1,
// y up) on a screen `screenHeight` pixels tall.
Vec2 Velocity(Vec2 stick, int screenHeight);

}  // namespace StickPointer

}  // namespace brasslyn
