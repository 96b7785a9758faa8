#pragma once
// The windowed game: an SDL2 window, its events turned into the input layer's, and the frame loop
// at real time. The only place besides main() that knows SDL runs.
#include <functional>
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
    // Every frame one fixed step (1/60 s) of game time, as a headless run steps, paced at 60 frames
    // a second of real time unless `paced` is false (tests): a recorded run replays exactly.
    bool fixedStep = false;
    bool paced = true;
    // Keep the window's size and place in the preferences for the next run.
    bool rememberPlace = true;
    // Called when the game goes to the background (true) or comes back (false).
    std::function<void(bool paused)> paused;
    // Called once, after the first frame has been stepped and drawn.
    std::function<void()> firstFrameShown;
    // Called after every frame the world has stepped.
    std::function<void()> afterFrame;
    // Called before each frame's events are read: a test pushes the events of a scripted player.
    std::function<void()> beforeEvents;
};

// Runs until the window closes; the quit handlers run before it returns. Returns an exit code.
int RunWindowed(World& world, const WindowOptions& options);

// True when a display is reachable (X11 or Wayland, or a video driver named in SDL_VIDEODRIVER), so
// a window can open.
bool DisplayAvailable();

}  // namespace brasslyn
