#pragma once
// The windowed game: an SDL2 window, its events turned into the input layer's, and the frame loop
// at real time. The only place besides main() that knows SDL runs.
#include <string>

namespace brasslyn {

class World;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // When the command line names no size, the window opens where and as large as it last closed.
    bool sizeGiven = false;
    std::string title = "Brasslyn";
};

// Runs until the window closes; the quit handlers run before it returns. Returns an exit code.
int RunWindowed(World& world, const WindowOptions& options);

// True when a display is reachable (X11 or Wayland), so a window can open.
bool DisplayAvailable();

}  // namespace brasslyn
