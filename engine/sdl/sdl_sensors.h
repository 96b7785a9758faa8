#pragma once
// The phone's sensors on a desktop, and a game controller as a second pointer: a device
// accelerometer (SDL sensor API), else the game controller's accelerometer and gyro; the
// controller's left stick, A button and right trigger (the pointer and the trigger of
// engine/input), and its B and back buttons as the back key. The caller starts SDL with
// SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER and calls PollSensors once a frame, after the frame's
// events are pumped and before World::Step; ShutdownSensors closes what was opened. Without
// hardware every call here is a no-op.
#include <SDL.h>

#include "engine/core/math.h"

namespace brasslyn {

class Input;

void PollSensors(Input& input);
void ShutdownSensors();

// SDL's readings in the game's units (exposed for tests): a stick axis (-32768..32767, y down) as
// -1..1 with y up, a trigger axis (0..32767) as 0..1, and an accelerometer's m/s² (gravity read
// as a push) as g with gravity as a pull.
Vec2 StickFromAxes(Sint16 x, Sint16 y);
float TriggerFromAxis(Sint16 value);
Vec3 AccelerationFromSensor(const float* v);

}  // namespace brasslyn
