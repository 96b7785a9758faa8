#pragma once
// What the platform services ask of the SDL device, as plain per-world data (no SDL types here):
// the desktop implementations fill these, and the SDL frame loop serves them on the main thread:
//
//   world.Step(micros);
//   ServeDeviceRequests(world.Service<DeviceRequests>());
//   ... draw the world ...
//   DrawScreenOverlay(device, world.Service<ScreenOverlay>());
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/screen_overlay.h"

namespace brasslyn {

// One rumble of the controller's two motors: the low-frequency (heavy) and the high-frequency
// (sharp) motor's strength, 0..65535, for `millis`. A new rumble replaces the one running.
struct RumbleRequest {
    uint16_t low = 0, high = 0;
    uint32_t millis = 0;
};

struct DeviceRequests {
    static constexpr size_t kMaxQueued = 8;  // nobody serving them must not grow without bound
    // The rumble asked for since the last frame was served: several in one frame merge into the
    // strongest of each motor for the longest time.
    std::optional<RumbleRequest> rumble;
    void AskRumble(const RumbleRequest& r) {
        if (!rumble) {
            rumble = r;
            return;
        }
        rumble->low = std::max(rumble->low, r.low);
        rumble->high = std::max(rumble->high, r.high);
        rumble->millis = std::max(rumble->millis, r.millis);
    }
    std::vector<std::string> clipboardTexts;
    std::vector<std::string> urls;  // already checked by the platform layer
};

// Rumbles the game controller as asked, copies the last text to the clipboard and
// opens each address (SDL_OpenURL: no shell is involved). Clears the requests.
void ServeDeviceRequests(DeviceRequests& requests);

// The overlay of house ads and toasts is engine/render/screen_overlay.h, drawn by the frame loop.

}  // namespace brasslyn
