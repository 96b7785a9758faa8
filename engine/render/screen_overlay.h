#pragma once
// Boxes drawn over everything, the UI included (the desktop's house ads and toasts): plain data
// that a platform service fills and the frame draws last. Screen pixels, origin bottom-left.
#include <cstdint>
#include <string>
#include <vector>

namespace brasslyn {

class RenderDevice;

struct OverlayBox {
    float x = 0, y = 0, width = 0, height = 0;
    uint32_t fillRgba = 0;    // 0: no fill
    uint32_t borderRgba = 0;  // 0: no border
    // A picture over the fill: fitted inside the box keeping its aspect, or nine-sliced with
    // pictureSlice pixels at each end (rounded cards and pills), tinted with pictureRgba.
    std::string picture;  // PNG file
    int pictureWidth = 0, pictureHeight = 0;
    float pictureSlice = 0;
    uint32_t pictureRgba = 0xffffffff;
    std::string text;  // centred
    uint32_t textRgba = 0xffffffff;
    int textPixels = 24;
    bool bold = false;
};

struct ScreenOverlay {
    std::vector<OverlayBox> boxes;
};

// Draws the boxes in order through the device (its texture and text caches, so a steady overlay
// costs no allocation).
void DrawScreenOverlay(RenderDevice& device, const ScreenOverlay& overlay);

}  // namespace brasslyn
