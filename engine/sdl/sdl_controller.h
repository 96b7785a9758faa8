#pragma once
// The one game controller the game listens to and rumbles: the first one SDL knows as a game
// controller, opened once and shared by the sensor poll and the rumble.
#include <SDL.h>

namespace brasslyn {

// The open controller, or nothing. `scan`: look for one when none is open (or it was unplugged).
SDL_GameController* CurrentController(bool scan);
void CloseController();

}  // namespace brasslyn
