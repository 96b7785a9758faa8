#pragma once
// The null backend for headless runs without screenshots: it draws nothing, counts what it was
// asked to draw, and measures text with a fixed advance so layouts stay deterministic.
#include <string>
#include <unordered_map>

#include "engine/render/render_device.h"

namespace brasslyn {

class RecordingRenderDevice : public RenderDevice {
  public:
    RecordingRenderDevice(int width = 1280, int height = 720) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void SetSize(int width, int height) { width_ = width, height_ = height; }
    bool SupportsImageEffects() const override { return false; }

    TextureId LoadTexture(const std::string& file) override;
    TextureId SoftSpotTexture() override { return LoadTexture("<soft spot>"); }
    TextTexture Text(std::string_view utf8, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    void BeginFrame(Color) override { frame_ = {}; }
    void DrawTriangles(TextureId texture, const Vertex*, int, const int*, int indexCount) override;
    void SetClip(const Rect&) override {}
    void ClearClip() override {}
    void Present() override { ++presented_; }
    std::string SavePng(const std::string&) override { return "the null renderer keeps no pixels"; }

    struct FrameCounts {
        int draws = 0;
        int triangles = 0;
        int textured = 0;
    };
    const FrameCounts& lastFrame() const { return frame_; }
    int presentedFrames() const { return presented_; }

  private:
    int width_, height_;
    std::unordered_map<std::string, TextureId> textures_;
    FrameCounts frame_;
    int presented_ = 0;
};

// The fixed-advance measure the null device uses (about DejaVu Sans's average glyph width).
Vec2 ApproximateTextSize(std::string_view utf8, const TextStyle& style);

}  // namespace brasslyn
