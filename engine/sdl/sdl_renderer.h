#pragma once
// The SDL2 render device: SDL_RenderCopyExF for plain quads, SDL_RenderGeometry for the rest,
// textures cached by file, SDL2_ttf texts cached by string and style (the font library is opened
// with the first text: engine/sdl/ttf_library.h). Either draws into a window's renderer, or
// offscreen into a surface with the software renderer (headless screenshots and the bench: the same
// pixels a window would show with the software renderer).
#include <SDL.h>
#include <SDL_ttf.h>
#include <functional>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"

namespace brasslyn {

struct TtfLibrary;

class SdlRenderDevice : public RenderDevice {
  public:
    // Draws through renderer (not owned). fontDir holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    SdlRenderDevice(SDL_Renderer* renderer, std::string fontDir);
    // An offscreen device of the given size. Its surface is made when it is first drawn to or asked
    // for a texture (a headless run that takes no screenshot never needs one); a failure is logged then.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height, std::string fontDir);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Offscreen only: a new surface of this size (the caches are dropped with the old renderer).
    bool ResizeOffscreen(int width, int height);

    int width() const override;
    int height() const override;
    bool SupportsImageEffects() const override { return true; }

    TextureId LoadTexture(const std::string& file) override;
    TextureId SoftSpotTexture() override;
    TextTexture Text(std::string_view utf8, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;

    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;
    void Present() override;
    // Drawn last, over the UI, just before the frame is shown (the platform's house ads).
    std::function<void()> drawOverlay;
    std::string SavePng(const std::string& path) override;

    size_t cachedTexts() const { return texts_.size(); }
    // One pixel of what was drawn, at x, y in screen pixels with y up (tests and tools).
    Color ReadPixel(int x, int y);

  private:
    SdlRenderDevice() = default;
    void DropCaches();
    // The offscreen surface, made now if it was put off; false when there is nothing to draw to.
    bool Target();
    void StartFonts();
    TTF_Font* Font(int size, bool bold);
    TextureId AddTexture(SDL_Texture* texture);
    bool CopyQuad(SDL_Texture* texture, const Vertex* corners);
    float Span(const int* triangle) const;
    void Split(int a, int b, int c, float maxSpan, int depth);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only; then the renderer is ours
    bool offscreenPending_ = false;   // offscreen, the surface not made yet: it will have this size
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    std::string fontDir_;
    const TtfLibrary* ttf_ = nullptr;  // opened and started with the first font; null if it failed
    bool fontsTried_ = false;
    bool fontMissingLogged_ = false;
    std::vector<SDL_Texture*> textures_;  // TextureId - 1
    std::unordered_map<std::string, TextureId> byFile_;
    TextureId softSpot_ = 0;
    std::unordered_map<uint64_t, TTF_Font*> fonts_;
    struct CachedText {
        std::string text;
        TextStyle style;
        TextTexture texture;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, CachedText> texts_;
    int64_t frame_ = 0;
    std::string scratch_;  // the NUL-terminated copy TTF needs, reused
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> splitIndices_;
};

}  // namespace brasslyn
