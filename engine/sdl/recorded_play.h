#pragma once
// The windowed game with its play recorded (`brasslyn --record FILE`).
#include <string>

#include "engine/sdl/sdl_backend.h"

namespace brasslyn {

class World;

// Runs the window like RunWindowed and writes what the player did to `path` as a scenario script
// that `--headless --script` replays to the same trace. Everything the game is given must be in
// that script, so the run is set up as a headless one is: the world has the scripted device
// services (it is made headless), the launch steps (RecordingLaunchSteps, with the clock at
// `localNow`) run through the scenario runner before the first scene is built here, and every
// frame is one fixed step. A file that cannot be written is logged and the game goes on.
int RunRecordedWindow(World& world, WindowOptions window, const std::string& path,
                      const std::string& localNow);

}  // namespace brasslyn
