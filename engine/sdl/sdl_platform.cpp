/*
 * Serves one frame's queued requests through SDL in a fixed order (rumble, clipboard, addresses)
 * and empties each queue whether or not its calls worked, so a failed request is not repeated next
 * frame.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/sdl/sdl_controller.h"

namespace brasslyn {

void ServeDeviceRequests(DeviceRequests& requests) {
    if (requests.rumble) {
        const RumbleRequest& r = *requests.rumble;
        // Unchecked: a controller without motors refuses every rumble, not worth a log line.
        if (SDL_GameController* c = CurrentController(true))
            SDL_GameControllerRumble(c, r.low, r.high, r.millis);
        // Dropped even with no controller, so an old rumble cannot start when one is plugged in
        // later.
        requests.rumble.reset();
    }
    if (!requests.clipboardTexts.empty() && SDL_SetClipboardText(requests.clipboardTexts.back().c_str()) != 0)
        Debug::LogWarning("Cannot copy to the clipboard: {}", SDL_GetError());
    requests.clipboardTexts.clear();
    for (const std::string& url : requests.urls)
        if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("Cannot open the address: {}", SDL_GetError());
    requests.urls.clear();
}

}  // namespace brasslyn
