#pragma once
// The phone's sensors on a desktop: a device accelerometer (SDL sensor API), else the first game
// controller's accelerometer, and the controller's back button as the back key. The caller starts
// SDL with SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER and calls PollSensors once a frame, before
// World::Step; ShutdownSensors closes what was opened. Without hardware every call here is a no-op.
namespace brasslyn {

class Input;

void PollSensors(Input& input);
void ShutdownSensors();

}  // namespace brasslyn
