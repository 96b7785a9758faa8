/*
 * Opens the game's window and runs its frame loop until the player or the world quits. Each pass
 * turns SDL events into queued input, polls the sensors, steps the world, serves its device
 * requests, draws, and then waits out the rest of the frame. The callbacks in WindowOptions hook
 * into fixed points of that pass. The window's place is read from the preferences before opening,
 * followed through window events and stored again at the end. Shutdown releases things in the
 * reverse of the order they depend on each other.
 */
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_sensors.h"
#include "engine/sdl/window_place.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/persist/storage.h"
#include "engine/render/controller_cursor.h"
#include "engine/render/render_frame.h"
#include "engine/sdl/sdl_presenter.h"
#include "engine/sdl/sdl_renderer.h"

namespace brasslyn {

namespace {

constexpr int64_t kMaxFrameMicros = 100'000;  // a stall never turns into one huge step
constexpr float kKeyboardJoltG = 3.0f;        // the J key: a shake of a few g
constexpr int kKeyboardJoltFrames = 6;

// Mouse events come in window coordinates; on a high-DPI display the drawable has more pixels.
Vec2 ToScreen(SDL_Window* window, int x, int y, int width, int height) {
    // Scales to drawable pixels and flips y, since the game's origin is at the bottom. With a
    // 640x360 window on a 1280x720 drawable, (100, 50) becomes (200, 620). A window size of zero
    // falls back to a scale of 1.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    float sx = windowW > 0 ? static_cast<float>(width) / windowW : 1.0f;
    float sy = windowH > 0 ? static_cast<float>(height) / windowH : 1.0f;
    return {x * sx, height - y * sy};
}

std::vector<DisplayArea> Displays() {
    std::vector<DisplayArea> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        // Usable bounds leave out desktop bars and docks. A display that cannot be queried is
        // skipped, so the list can be empty.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

// The size and place to open with: the command line's size, else the remembered one.
WindowPlace OpeningPlace(World& world, const WindowOptions& options) {
    WindowPlace place;
    place.width = options.width, place.height = options.height, place.fullscreen = options.fullscreen;
    // A size from the command line wins outright, and the remembered position is not used either.
    if (options.sizeGiven) return place;
    std::optional<WindowPlace> remembered = LoadWindowPlace(Storage::Of(world).prefs());
    if (!remembered) return place;
    place = FitWindowPlace(*remembered, Displays());
    // Full screen applies if either the last run ended that way or this run asks for it.
    place.fullscreen = place.fullscreen || options.fullscreen;
    return place;
}

// Follows the window's size and place while it is a plain window (not full screen, maximised or
// minimised): that is what the next run opens with.
void TrackWindowed(SDL_Window* window, WindowPlace& windowed) {
    Uint32 flags = SDL_GetWindowFlags(window);
    // The full-screen state is noted before the early return, but the size is not. A 1280x720
    // window that is maximised and closed is therefore still remembered as 1280x720.
    windowed.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    windowed.placed = true;
}

void ToggleFullscreen(SDL_Window* window) {
    bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning("Cannot switch full screen: {}", SDL_GetError());
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Only the environment is looked at, and nothing is opened. A variable that is set but empty
    // counts as missing.
    return (x && *x) || (wayland && *wayland) || (driver && *driver);
}

int RunWindowed(World& world, const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        Debug::LogError("Cannot start the display: {}", SDL_GetError());
        return 1;
    }
    // SDL's video part must be running by now, because fitting a remembered place asks for the
    // displays.
    WindowPlace place = OpeningPlace(world, options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = place.placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = place.placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, place.width, place.height, flags);
    if (!window) {
        Debug::LogError("Cannot open the window: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // Software rendering is the fallback when no accelerated renderer can be made. Neither call
    // asks for vertical sync, so the loop does its own pacing.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Rendering (present branch): the world draws through this device every frame.
    std::unique_ptr<SdlRenderDevice> device = InstallWindowRenderer(world, renderer);
    device->drawOverlay = [&world, &device] {
        const ScreenOverlay& overlay = world.Service<ScreenOverlay>();
        DrawScreenOverlay(*device, overlay);
        // The cursor is drawn after the overlay so that it ends up on top.
        if (!overlay.boxes.empty()) DrawControllerCursor(*device, world.input());  // over a house ad too
    };

    Input& input = world.input();
    int width = place.width, height = place.height;
    // The input layer works in drawable pixels, which can outnumber the window's own units.
    SDL_GetRendererOutputSize(renderer, &width, &height);
    input.SetScreenSize(width, height);
    bool paused = false;
    Uint64 last = SDL_GetPerformanceCounter();
    // A counter running at 1 GHz gives 1000 ticks per microsecond.
    const double ticksPerMicro = SDL_GetPerformanceFrequency() / 1e6;

    auto pause = [&](bool away) {
        // The flag is set and the options hook told before the world's handlers run, so a recorder
        // notes the change ahead of its effects.
        paused = away;
        if (options.paused) options.paused(away);
        world.SendApplicationPause(away);
    };
    bool running = true;
    bool firstFrameShown = false;
    while (running) {
        if (options.beforeEvents) options.beforeEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    // Losing focus or being minimised is the phone going to the background.
                    if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                         e.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
                        !paused) {
                        // Minimising can bring both a focus-lost and a minimised event; the paused
                        // check lets just the first through, so the world gets its calls in pairs.
                        pause(true);
                    } else if ((e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                e.window.event == SDL_WINDOWEVENT_RESTORED) &&
                               paused) {
                        pause(false);
                    } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        // The new size is taken at once because pointer events later in the same
                        // batch are converted with it.
                        SDL_GetRendererOutputSize(renderer, &width, &height);
                        input.SetScreenSize(width, height);
                        TrackWindowed(window, place);
                    } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                        TrackWindowed(window, place);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // SDL also reports touches as made-up mouse events. Those are skipped here and
                    // in the other mouse cases, or each tap would be queued twice, once more by
                    // the finger cases below.
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.QueuePointerDown(ToScreen(window, e.button.x, e.button.y, width, height));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.QueuePointerUp(ToScreen(window, e.button.x, e.button.y, width, height));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        input.QueuePointerMove(ToScreen(window, e.motion.x, e.motion.y, width, height));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // Finger coordinates run from 0 to 1 with y downwards: (0.25, 0.25) on
                    // 1280x720 becomes (320, 540).
                    Vec2 p{e.tfinger.x * width, (1.0f - e.tfinger.y) * height};
                    if (e.type == SDL_FINGERDOWN)
                        input.QueuePointerDown(p);
                    else if (e.type == SDL_FINGERUP)
                        input.QueuePointerUp(p);
                    else
                        input.QueuePointerMove(p);
                    break;
                }
                case SDL_KEYDOWN:
                    // Key repeats are ignored, or holding F11 or Alt+Enter would flip the window
                    // back and forth.
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                        ToggleFullscreen(window);
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                        input.QueueBack();
                    if (e.key.keysym.sym == SDLK_j && !e.key.repeat)
                        input.StartJolt({kKeyboardJoltG, 0, 0}, kKeyboardJoltFrames);
                    break;
                default:
                    break;
            }
        }
        // A closed window ends the loop without another step; the quit handlers are called after
        // the loop.
        if (!running) break;
        // Sensors are read after the events and before the step, so the step sees this frame's
        // readings.
        PollSensors(input);

        Uint64 now = SDL_GetPerformanceCounter();
        // After a stall of two seconds the game advances by 100 ms, not by 2 s.
        int64_t micros =
            std::min<int64_t>(static_cast<int64_t>((now - last) / ticksPerMicro), kMaxFrameMicros);
        last = now;
        // With a fixed step the measured time is ignored. Otherwise at least one microsecond
        // passes, even if the counter shows none.
        world.Step(options.fixedStep ? kFixedStepMicros : std::max<int64_t>(micros, 1));
        // Called before the quit check, so the frame in which the world asks to quit is still
        // reported.
        if (options.afterFrame) options.afterFrame();
        if (world.quitRequested()) break;
        ServeDeviceRequests(world.Service<DeviceRequests>());

        RenderFrame(world, *device);
        if (options.firstFrameShown && !firstFrameShown) {
            firstFrameShown = true;
            options.firstFrameShown();
        }

        // Zero or less means no waiting: an unpaced fixed-step run goes as fast as it can.
        int fps = options.fixedStep ? (options.paced ? 60 : 0) : world.time().targetFrameRate;
        if (fps > 0) {
            double frameMicros = 1e6 / fps;
            double spent = (SDL_GetPerformanceCounter() - now) / ticksPerMicro;
            // The time spent includes the step and the drawing. At 60 frames a second with 5000
            // microseconds used, 11.67 ms remain, cut to 11 because SDL_Delay takes whole
            // milliseconds.
            if (spent < frameMicros) SDL_Delay(static_cast<Uint32>((frameMicros - spent) / 1000.0));
        }
    }
    TrackWindowed(window, place);
    if (options.rememberPlace) SaveWindowPlace(Storage::Of(world).prefs(), place);
    // Skipped when the world itself asked to quit.
    if (!world.quitRequested()) world.SendApplicationQuit();
    // The world lets go of the device before it is destroyed. The device goes before the SDL
    // renderer it draws with, the renderer before its window, and SDL itself last.
    UninstallRenderer(world);
    ShutdownSensors();
    device.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace brasslyn
