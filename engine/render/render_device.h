#pragma once
// What the engine draws through: textured triangles in screen pixels (origin bottom-left, y up),
// cached textures and text, a clip rectangle and a frame. The SDL backend draws for real; the
// recording device keeps counts for headless runs and tests that need no pixels.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace brasslyn {

// Zero is "no texture": a draw with it fills with the vertex colours.
using TextureId = uint32_t;

struct Vertex {
    Vec2 position;  // screen pixels, y up
    Color color;
    Vec2 uv;  // 0..1, v = 0 at the top of the picture
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 32;  // pixel height of the font
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 keeps each line whole
    HorizontalAlign align = HorizontalAlign::Left;
};

// A text rendered once and kept: its texture and pixel size.
struct TextTexture {
    TextureId texture = 0;
    int width = 0, height = 0;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Camera image filters need blending and many small draws; the null device cannot show them.
    virtual bool SupportsImageEffects() const = 0;

    // Loaded once per file; 0 when it cannot be read (logged once).
    virtual TextureId LoadTexture(const std::string& file) = 0;
    // A soft white round spot (for fog, snow and smoke), made in code.
    virtual TextureId SoftSpotTexture() = 0;
    // A text in white, cached by its string and style; colour it through the vertices.
    virtual TextTexture Text(std::string_view utf8, const TextStyle& style) = 0;
    // The pixel size the text would take, without drawing it.
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Triangles: every three indices make one.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Draws are clipped to rect (screen pixels) until ClearClip.
    virtual void SetClip(const Rect& rect) = 0;
    virtual void ClearClip() = 0;
    virtual void Present() = 0;

    // Writes what the last frame drew to a PNG; returns an error message or "".
    virtual std::string SavePng(const std::string& path) = 0;
};

// Draws a quad with corners in order bottom-left, bottom-right, top-right, top-left.
void DrawQuad(RenderDevice& device, TextureId texture, const Vec2 corners[4], Color color, float u0 = 0,
              float v0 = 0, float u1 = 1, float v1 = 1);

}  // namespace brasslyn
