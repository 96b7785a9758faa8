/*
 * Keeps at most one controller open in a file-wide pointer. A lookup first drops a controller that
 * has been unplugged, then, when asked to scan, opens the first usable one.
 */
#include "engine/sdl/sdl_controller.h"

#include "engine/core/log.h"

namespace brasslyn {

namespace {

SDL_GameController* g_controller = nullptr;

}  // namespace

SDL_GameController* CurrentController(bool scan) {
    if (g_controller && !SDL_GameControllerGetAttached(g_controller)) CloseController();
    if (g_controller || !scan) return g_controller;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // A device that fails to open is passed over and the next index is tried.
        if ((g_controller = SDL_GameControllerOpen(i))) {
            Debug::Log("Game controller: {}", SDL_GameControllerName(g_controller));
            break;
        }
    }
    return g_controller;
}

void CloseController() {
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
}

}  // namespace brasslyn
