/*
 * Paints each box as layers of quads: fill, border, picture, then text. Quad drops empty
 * rectangles for all of them, and DrawPicture either fits the picture or cuts it into nine pieces,
 * depending on pictureSlice.
 */
#include "engine/render/screen_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_device.h"

namespace brasslyn {

namespace {

// Red is the top byte and alpha the lowest: 0xff000080 is red at about half opacity.
Color ToColor(uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xff) / 255.0f, static_cast<float>((rgba >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgba & 0xff) / 255.0f};
}

void Quad(RenderDevice& device, TextureId texture, float x, float y, float w, float h, Color color,
          float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    if (w <= 0 || h <= 0) return;
    const Vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawQuad(device, texture, c, color, u0, v0, u1, v1);
}

void DrawPicture(RenderDevice& device, const OverlayBox& box) {
    TextureId texture = device.LoadTexture(box.picture);
    // Texture 0 would draw as a solid block of the tint, and the sizes are divisors below.
    if (!texture || box.pictureWidth <= 0 || box.pictureHeight <= 0) return;
    Color tint = ToColor(box.pictureRgba);
    if (box.pictureSlice <= 0) {
        // The smaller ratio makes both sides fit: a 200x100 picture in a 100x100 box scales by 0.5
        // to 100x50 and sits 25 pixels up.
        float scale = std::min(box.width / static_cast<float>(box.pictureWidth),
                               box.height / static_cast<float>(box.pictureHeight));
        float w = static_cast<float>(box.pictureWidth) * scale,
              h = static_cast<float>(box.pictureHeight) * scale;
        Quad(device, texture, box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h, tint);
        return;
    }
    // Corners are limited to half the box so opposite ones cannot overlap: a slice of 12 in a box
    // 16 high becomes 8. The texture cut below still uses the full slice, so the corner art is
    // squeezed, not cropped.
    float b = std::min({box.pictureSlice, box.width / 2, box.height / 2});
    float bu = box.pictureSlice / static_cast<float>(box.pictureWidth);
    float bv = box.pictureSlice / static_cast<float>(box.pictureHeight);
    const float xs[4] = {box.x, box.x + b, box.x + box.width - b, box.x + box.width};
    const float ys[4] = {box.y, box.y + b, box.y + box.height - b, box.y + box.height};
    const float us[4] = {0, bu, 1 - bu, 1};
    // v runs down while ys runs up, so row j takes vs[j + 1] at its top and vs[j] at its bottom.
    const float vs[4] = {1, 1 - bv, bv, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(device, texture, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], tint, us[i], vs[j + 1],
                 us[i + 1], vs[j]);
}

}  // namespace

void DrawScreenOverlay(RenderDevice& device, const ScreenOverlay& overlay) {
    for (const OverlayBox& box : overlay.boxes) {
        if (box.fillRgba) Quad(device, 0, box.x, box.y, box.width, box.height, ToColor(box.fillRgba));
        if (box.borderRgba) {
            Color c = ToColor(box.borderRgba);
            // The border's four strips are 2 pixels thick and lie inside the box's edges.
            Quad(device, 0, box.x, box.y, box.width, 2, c);
            Quad(device, 0, box.x, box.y + box.height - 2, box.width, 2, c);
            Quad(device, 0, box.x, box.y, 2, box.height, c);
            Quad(device, 0, box.x + box.width - 2, box.y, 2, box.height, c);
        }
        if (!box.picture.empty()) DrawPicture(device, box);
        if (box.text.empty()) continue;
        TextStyle style;
        style.size = box.textPixels;
        style.bold = box.bold;
        style.align = HorizontalAlign::Center;
        // Kept at 1 or more because a wrapWidth of 0 would turn wrapping off.
        style.wrapWidth = std::max(1, static_cast<int>(box.width));
        TextTexture t = device.Text(box.text, style);
        // Without a texture the quad below would fill with the text colour.
        if (!t.texture) continue;
        float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        // Rounding puts the text on whole pixels: a 40-wide text in a 101-wide box at x = 0 starts
        // at 31, not 30.5.
        Quad(device, t.texture, std::round(box.x + (box.width - w) / 2),
             std::round(box.y + (box.height - h) / 2), w, h, ToColor(box.textRgba));
    }
}

}  // namespace brasslyn
