#pragma once
// What the platform services ask of the SDL device, as plain per-world data (no SDL types here):
// the desktop implementations fill these, and the SDL frame loop serves them on the main thread:
//
//   world.Step(micros);
//   ServeDeviceRequests(world.Service<DeviceRequests>());
//   ... draw the world ...
//   DrawScreenOverlay(device, world.Service<ScreenOverlay>());
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/screen_overlay.h"

namespace brasslyn {

struct DeviceRequests {
    static constexpr size_t kMaxQueued = 8;  // nobody serving them must not grow without bound
    int rumblePulses = 0;
    std::vector<std::string> clipboardTexts;
    std::vector<std::string> urls;  // already checked by the platform layer
};

// Rumbles the first game controller for each pulse, copies the last text to the clipboard and
// opens each address (SDL_OpenURL: no shell is involved). Clears the requests.
void ServeDeviceRequests(DeviceRequests& requests);

// The overlay of house ads and toasts is engine/render/screen_overlay.h, drawn by the frame loop.

}  // namespace brasslyn
