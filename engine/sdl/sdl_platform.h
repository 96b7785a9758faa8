#pragma once
// What the platform services ask of the SDL device, as plain per-world data (no SDL types here):
// the desktop implementations fill these, and the SDL frame loop serves them on the main thread:
//
//   world.Step(micros);
//   ServeDeviceRequests(world.Service<DeviceRequests>());
//   ... draw the world ...
//   DrawScreenOverlay(renderer, world.Service<ScreenOverlay>());
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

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

// Boxes drawn over everything, in screen pixels with the origin at the bottom-left.
struct OverlayBox {
    float x = 0, y = 0, width = 0, height = 0;
    uint32_t fillRgba = 0;    // 0: no fill
    uint32_t borderRgba = 0;  // 0: no border
    std::string text;         // centred
    uint32_t textRgba = 0xffffffff;
    int textPixels = 24;
};
struct ScreenOverlay {
    std::vector<OverlayBox> boxes;
};

void DrawScreenOverlay(SDL_Renderer* renderer, const ScreenOverlay& overlay);

}  // namespace brasslyn
