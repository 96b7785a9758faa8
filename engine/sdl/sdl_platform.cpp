#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace brasslyn {

namespace {

constexpr Uint16 kRumbleStrength = 0x7000;
constexpr Uint32 kRumbleMillis = 40;

SDL_GameController* FirstController() {
    static SDL_GameController* controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i))) break;
    return controller;
}

}  // namespace

void ServeDeviceRequests(DeviceRequests& requests) {
    for (; requests.rumblePulses > 0; --requests.rumblePulses)
        if (SDL_GameController* c = FirstController())
            SDL_GameControllerRumble(c, kRumbleStrength, kRumbleStrength, kRumbleMillis);
    if (!requests.clipboardTexts.empty() && SDL_SetClipboardText(requests.clipboardTexts.back().c_str()) != 0)
        Debug::LogWarning("Cannot copy to the clipboard: {}", SDL_GetError());
    requests.clipboardTexts.clear();
    for (const std::string& url : requests.urls)
        if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("Cannot open the address: {}", SDL_GetError());
    requests.urls.clear();
}

}  // namespace brasslyn
