#include "engine/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/recording_render_device.h"

namespace brasslyn {

namespace {

constexpr size_t kMaxCachedTexts = 512;
constexpr int64_t kTextKeepFrames = 600;  // a text not drawn for this long may be dropped

uint64_t TextKey(std::string_view text, const TextStyle& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    for (int v : {s.size, s.bold ? 1 : 0, s.wrapWidth, static_cast<int>(s.align)})
        h = (h ^ static_cast<uint64_t>(v + 0x9e37)) * 1099511628211ull;
    return h;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.bold == b.bold && a.wrapWidth == b.wrapWidth && a.align == b.align;
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Debug::LogError("Cannot start the font renderer: {}", TTF_GetError());
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height,
                                                                  std::string fontDir) {
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->fontDir_ = std::move(fontDir);
    device->ttfStarted_ = TTF_Init() == 0;
    if (!device->ResizeOffscreen(width, height)) return nullptr;
    return device;
}

bool SdlRenderDevice::ResizeOffscreen(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    DropCaches();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::LogError("Cannot make an offscreen renderer of {}x{}: {}", width, height, SDL_GetError());
        return false;
    }
    return true;
}

SdlRenderDevice::~SdlRenderDevice() {
    DropCaches();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (surface_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    if (ttfStarted_) TTF_Quit();
}

void SdlRenderDevice::DropCaches() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    byFile_.clear();
    texts_.clear();
    softSpot_ = 0;
}

int SdlRenderDevice::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

TextureId SdlRenderDevice::AddTexture(SDL_Texture* texture) {
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size());
}

TextureId SdlRenderDevice::LoadTexture(const std::string& file) {
    if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (!texture) Debug::LogError("Cannot load the picture {}: {}", file, IMG_GetError());
    // A picture that failed stays cached as "none", so it is reported once.
    TextureId id = texture ? AddTexture(texture) : 0;
    byFile_.emplace(file, id);
    return id;
}

TextureId SdlRenderDevice::SoftSpotTexture() {
    if (softSpot_) return softSpot_;
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 0;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            float a = (1 - d) * (1 - d) * (3 - 2 * (1 - d));  // smooth fall-off to the rim
            px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(Channel(a)) << 24) | 0xFFFFFFu;
        }
    softSpot_ = AddTexture(SDL_CreateTextureFromSurface(renderer_, s));
    SDL_FreeSurface(s);
    return softSpot_;
}

TTF_Font* SdlRenderDevice::Font(int size, bool bold) {
    uint64_t key = static_cast<uint64_t>(size) * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string file = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = ttfStarted_ ? TTF_OpenFont(file.c_str(), size) : nullptr;
    if (!font && !fontMissingLogged_) {
        fontMissingLogged_ = true;
        Debug::LogError("Cannot open the font {}: {}", file, TTF_GetError());
    }
    fonts_.emplace(key, font);
    return font;
}

TextTexture SdlRenderDevice::Text(std::string_view utf8, const TextStyle& style) {
    uint64_t key = TextKey(utf8, style);
    if (auto it = texts_.find(key);
        it != texts_.end() && it->second.text == utf8 && SameStyle(it->second.style, style)) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Font(style.size, style.bold);
    if (!font || utf8.empty()) return {};
    if (texts_.size() >= kMaxCachedTexts)
        std::erase_if(texts_, [&](auto& e) {
            bool stale = frame_ - e.second.lastUsed > kTextKeepFrames;
            if (stale && e.second.texture.texture) {
                SDL_DestroyTexture(textures_[e.second.texture.texture - 1]);
                textures_[e.second.texture.texture - 1] = nullptr;
            }
            return stale;
        });
    scratch_.assign(utf8);
    TTF_SetFontWrappedAlign(font, style.align == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // The wrapped renderer also breaks at '\n'; a zero width keeps lines whole.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white,
                                                    static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!s) {
        Debug::LogWarning("Cannot render the text \"{}\": {}", scratch_, TTF_GetError());
        return {};
    }
    TextTexture t{AddTexture(SDL_CreateTextureFromSurface(renderer_, s)), s->w, s->h};
    SDL_FreeSurface(s);
    CachedText& entry = texts_[key];
    if (entry.texture.texture && entry.texture.texture != t.texture) {  // a hash collision: replace
        SDL_DestroyTexture(textures_[entry.texture.texture - 1]);
        textures_[entry.texture.texture - 1] = nullptr;
    }
    entry = {scratch_, style, t, frame_};
    return t;
}

Vec2 SdlRenderDevice::MeasureText(std::string_view utf8, const TextStyle& style) {
    TTF_Font* font = Font(style.size, style.bold);
    if (!font) return ApproximateTextSize(utf8, style);
    if (style.wrapWidth > 0) {
        TextTexture t = Text(utf8, style);
        return {static_cast<float>(t.width), static_cast<float>(t.height)};
    }
    int widest = 0, lines = 0;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        scratch_.assign(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!scratch_.empty()) TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

void SdlRenderDevice::BeginFrame(Color clear) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* v, int count, const int* indices,
                                    int indexCount) {
    float h = static_cast<float>(height());
    vertices_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& s = v[i];
        vertices_[static_cast<size_t>(i)] = {
            {s.position.x, h - s.position.y},
            {Channel(s.color.r), Channel(s.color.g), Channel(s.color.b), Channel(s.color.a)},
            {s.uv.x, s.uv.y}};
    }
    SDL_Texture* t = texture && texture <= textures_.size() ? textures_[texture - 1] : nullptr;
    if (texture && !t) return;  // a picture that failed to load draws nothing rather than a block
    SDL_RenderGeometry(renderer_, t, vertices_.data(), count, indices, indexCount);
}

void SdlRenderDevice::SetClip(const Rect& r) {
    int h = height();
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(h - (r.y + r.height))),
                  static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::ClearClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderDevice::Present() {
    if (drawOverlay) drawOverlay();
    if (!surface_) SDL_RenderPresent(renderer_);
}

Color SdlRenderDevice::ReadPixel(int x, int y) {
    SDL_Rect r{x, height() - 1 - y, 1, 1};
    Uint32 p = 0;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::Clear();
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
}

std::string SdlRenderDevice::SavePng(const std::string& path) {
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return std::string("cannot make the screenshot: ") + SDL_GetError();
    std::string error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the screen: ") + SDL_GetError();
    else if (IMG_SavePNG(shot, path.c_str()) != 0)
        error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace brasslyn
