/*
 * Turns the engine's triangles, texts and picture files, placed with y up, into SDL calls that
 * count y down. Pictures, texts and the soft spot become entries of textures_, and callers hold
 * only an id: the position plus one, with 0 for none. A draw is tried as a plain copy first and
 * otherwise goes out as geometry, cut up when triangles are large. Offscreen, Target makes the
 * surface and renderer on first need, which empties the caches, so it has to run before a texture
 * is added. SavePng and ReadPixel read back what was drawn.
 */
#include "engine/sdl/sdl_renderer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/recording_render_device.h"
#include "engine/sdl/ttf_library.h"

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

// The key is only a hash, so a cache hit also needs equal text and equal style. These are the same
// four fields that TextKey mixes in.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.bold == b.bold && a.wrapWidth == b.wrapWidth && a.align == b.align;
}

// The game's pictures are PNG files, read with libpng (SDL_image would bring the loaders of a
// dozen formats, and their libraries, into every start).
SDL_Texture* LoadPngTexture(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    // libpng's simplified reader needs a zeroed image with its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return nullptr;
    }
    // Asking for RGBA between the two read calls makes libpng convert any PNG, grey or palette
    // included, to four bytes a pixel. The row stride of 0 below means tightly packed rows, which
    // is why the surface gets w * 4: a picture 100 wide has rows of 400 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // The surface borrows the pixels rather than copying them, so it must be freed before the
    // vector goes. The texture has its own copy and outlives both.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!texture) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return texture;
}

// Clamps before scaling, since converting an out-of-range value to a byte would wrap or worse. It
// rounds to nearest: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height,
                                                                  std::string fontDir) {
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->fontDir_ = std::move(fontDir);
    // A full-screen surface is a few megabytes to clear: made when first needed, not at start-up.
    device->offscreenPending_ = true;
    device->pendingWidth_ = width;
    device->pendingHeight_ = height;
    return device;
}

// Makes a put-off offscreen surface and says whether there is a renderer. For a window, or once
// the surface exists, it is just the null check, so it is cheap to call before each use.
bool SdlRenderDevice::Target() {
    if (offscreenPending_) ResizeOffscreen(pendingWidth_, pendingHeight_);
    return renderer_ != nullptr;
}

bool SdlRenderDevice::ResizeOffscreen(int width, int height) {
    // Cleared before trying, so a size that cannot be made is logged once and not retried by each
    // later Target call.
    offscreenPending_ = false;
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // Textures belong to the renderer and go before it, and the software renderer draws into the
    // surface and goes before that. Ids handed out earlier mean nothing afterwards, since
    // numbering starts again at 1: callers have to ask for their textures anew.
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

// The order matters: textures before their renderer, the renderer before its surface, fonts before
// the library quits. A null surface_ means the renderer came from the caller and is left alone,
// but it must still be alive here for the textures to be destroyed.
SdlRenderDevice::~SdlRenderDevice() {
    DropCaches();
    for (auto& [key, font] : fonts_)
        if (font) ttf_->CloseFont(font);
    fonts_.clear();
    if (surface_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    if (ttf_) ttf_->Quit();
}

// The font library is opened and started with the first font asked for; a device that never
// draws or measures a text never loads it.
void SdlRenderDevice::StartFonts() {
    // Set first, so a library that fails to start is not tried again for each font. ttf_ is
    // assigned only after Init succeeded, which makes the destructor's Quit match exactly one
    // Init.
    fontsTried_ = true;
    std::string error;
    const TtfLibrary* ttf = LoadTtf(&error);
    if (!ttf)
        Debug::LogError("Cannot start the font renderer: {}", error);
    else if (ttf->Init() != 0)
        Debug::LogError("Cannot start the font renderer: {}", SDL_GetError());
    else
        ttf_ = ttf;
}

void SdlRenderDevice::DropCaches() {
    // Dropped texts leave null slots behind, hence the check. The picture map, the text map and
    // softSpot_ hold ids into this list, so they are emptied along with it.
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    byFile_.clear();
    texts_.clear();
    softSpot_ = 0;
}

// While the surface is put off, the promised size is reported, so layout works without creating
// it. A window is asked on each call because it can be resized, and the answer is in output
// pixels, which on high-density screens can differ from the window's size.
int SdlRenderDevice::width() const {
    if (offscreenPending_) return pendingWidth_;
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    if (offscreenPending_) return pendingHeight_;
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Takes ownership of the texture and returns its position plus one. A null texture still takes a
// slot and gets an id; DrawTriangles finds the null and draws nothing.
TextureId SdlRenderDevice::AddTexture(SDL_Texture* texture) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Art is drawn at many sizes: linear filtering keeps scaled edges smooth.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size());
}

TextureId SdlRenderDevice::LoadTexture(const std::string& file) {
    if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
    std::string error;
    // Before AddTexture, as making the surface empties textures_ and would take a texture just
    // added with it.
    Target();
    SDL_Texture* texture = LoadPngTexture(renderer_, file, error);
    if (!texture) Debug::LogError("Cannot load the picture {}: {}", file, error);
    // A picture that failed stays cached as "none", so it is reported once.
    TextureId id = texture ? AddTexture(texture) : 0;
    byFile_.emplace(file, id);
    return id;
}

// Builds a white 64 by 64 disc whose alpha fades from the centre to the rim, so the vertex colour
// alone decides its tint. It is made once and kept until the caches are dropped.
TextureId SdlRenderDevice::SoftSpotTexture() {
    if (softSpot_) return softSpot_;
    if (!Target()) return 0;
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return 0;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres mapped to -1..1: x = 0 gives -0.984 and x = 31 gives -0.016, so the
            // spot is symmetric. Corners lie further than 1 from the centre and are held at 1,
            // which makes them fully transparent.
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // With t = 1 - d this is t * t * (3 - 2t): 1 at the centre, 0.5 at half the radius and
            // 0 at the rim, with no visible edge at either end.
            float a = (1 - d) * (1 - d) * (3 - 2 * (1 - d));  // smooth fall-off to the rim
            // The pitch is in bytes and may include padding, so it is divided by 4 to step in
            // pixels.
            px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(Channel(a)) << 24) | 0xFFFFFFu;
        }
    softSpot_ = AddTexture(SDL_CreateTextureFromSurface(renderer_, s));
    SDL_FreeSurface(s);
    return softSpot_;
}

TTF_Font* SdlRenderDevice::Font(int size, bool bold) {
    // Size and weight share one number: size 16 is 32 when regular and 33 when bold.
    uint64_t key = static_cast<uint64_t>(size) * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string file = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    if (!fontsTried_) StartFonts();
    TTF_Font* font = ttf_ ? ttf_->OpenFont(file.c_str(), size) : nullptr;
    if (!font && ttf_ && !fontMissingLogged_) {  // a library that did not start has said so
        fontMissingLogged_ = true;
        Debug::LogError("Cannot open the font {}: {}", file, SDL_GetError());
    }
    // A null font is stored too, so a missing file is looked for once per size and weight.
    fonts_.emplace(key, font);
    return font;
}

// Returns the cached texture of this text and style, or renders it in white, for the vertex colour
// to tint, and caches it. An empty text or a missing font gives an empty result and is not cached.
TextTexture SdlRenderDevice::Text(std::string_view utf8, const TextStyle& style) {
    uint64_t key = TextKey(utf8, style);
    if (auto it = texts_.find(key);
        it != texts_.end() && it->second.text == utf8 && SameStyle(it->second.style, style)) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Font(style.size, style.bold);
    if (!font || utf8.empty()) return {};
    // The limit is soft: entries are dropped only when the cache is full, and only those unused
    // for more than 600 frames. A text last drawn in frame 100 can go from frame 701 on. If
    // nothing is that old, the cache grows past 512 rather than destroy a texture that may still
    // be in use.
    if (texts_.size() >= kMaxCachedTexts)
        std::erase_if(texts_, [&](auto& e) {
            bool stale = frame_ - e.second.lastUsed > kTextKeepFrames;
            if (stale && e.second.texture.texture) {
                SDL_DestroyTexture(textures_[e.second.texture.texture - 1]);
                // The slot is emptied, not erased: erasing would shift the later textures and make
                // their ids point at the wrong ones.
                textures_[e.second.texture.texture - 1] = nullptr;
            }
            return stale;
        });
    scratch_.assign(utf8);
    // Alignment is a setting of the font, which all texts of this size and weight share, so it is
    // set again before each rendering.
    ttf_->SetFontWrappedAlign(font, style.align == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                    : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // The wrapped renderer also breaks at '\n'; a zero width keeps lines whole.
    SDL_Surface* s = ttf_->RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white,
                                                      static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!s) {
        Debug::LogWarning("Cannot render the text \"{}\": {}", scratch_, SDL_GetError());
        return {};
    }
    // Has to come before AddTexture, for the same reason as in LoadTexture.
    Target();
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

// Without a font the size is an estimate, so layout still works.
Vec2 SdlRenderDevice::MeasureText(std::string_view utf8, const TextStyle& style) {
    TTF_Font* font = Font(style.size, style.bold);
    if (!font) return ApproximateTextSize(utf8, style);
    // Where the lines break is known only after rendering, so a wrapped text is rendered here. It
    // lands in the cache, and drawing it later costs no second rendering.
    if (style.wrapWidth > 0) {
        TextTexture t = Text(utf8, style);
        return {static_cast<float>(t.width), static_cast<float>(t.height)};
    }
    int widest = 0, lines = 0;
    size_t start = 0;
    // The <= makes the piece after a final line break count: "ab\n" has lines "ab" and "", so it
    // is two lines high. For the same reason an empty text measures one line high and 0 wide.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        scratch_.assign(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!scratch_.empty()) ttf_->SizeUTF8(font, scratch_.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * ttf_->FontLineSkip(font))};
}

void SdlRenderDevice::BeginFrame(Color clear) {
    // The frame number is the clock by which Text judges the age of its entries, so texts go stale
    // only as frames are begun.
    ++frame_;
    Target();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(renderer_);
}

// Draws an indexed triangle list, with texture 0 for plain colour. Anything CopyQuad accepts is
// finished there; the rest is converted into vertices_, with y turned over and colours made bytes.
void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* v, int count, const int* indices,
                                    int indexCount) {
    SDL_Texture* t = texture && texture <= textures_.size() ? textures_[texture - 1] : nullptr;
    if (texture && !t) return;  // a picture that failed to load draws nothing rather than a block
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Only this exact index order promises the corner order that CopyQuad reads.
    if (t && count == 4 && indexCount == 6 && std::equal(indices, indices + 6, kQuad) && CopyQuad(t, v))
        return;
    float h = static_cast<float>(height());
    vertices_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& s = v[i];
        vertices_[static_cast<size_t>(i)] = {
            {s.position.x, h - s.position.y},
            {Channel(s.color.r), Channel(s.color.g), Channel(s.color.b), Channel(s.color.a)},
            {s.uv.x, s.uv.y}};
    }
    // The software renderer fails on triangles much larger than a quarter of a 1080p screen: big
    // ones are split into four by their edge midpoints until each fits.
    constexpr float kMaxSpan = 480;
    bool large = false;
    // One large triangle sends the whole list through Split, where those that already fit are
    // passed on unchanged. The loop bound leaves out an incomplete triangle at the end.
    for (int i = 0; i + 2 < indexCount && !large; i += 3) large = Span(indices + i) > kMaxSpan;
    if (!large) {
        SDL_RenderGeometry(renderer_, t, vertices_.data(), count, indices, indexCount);
        return;
    }
    splitIndices_.clear();
    for (int i = 0; i + 2 < indexCount; i += 3)
        Split(indices[i], indices[i + 1], indices[i + 2], kMaxSpan, 0);
    // The counts are taken from the vectors, since Split has appended the midpoints behind the
    // original vertices.
    SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()),
                       splitIndices_.data(), static_cast<int>(splitIndices_.size()));
}

// The longer side of the triangle's bounding box, in pixels.
float SdlRenderDevice::Span(const int* tri) const {
    const SDL_FPoint& a = vertices_[static_cast<size_t>(tri[0])].position;
    const SDL_FPoint& b = vertices_[static_cast<size_t>(tri[1])].position;
    const SDL_FPoint& c = vertices_[static_cast<size_t>(tri[2])].position;
    float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    float hh = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return std::max(w, hh);
}

// Cuts at the edge midpoints into four triangles of half the span and the same winding. A span of
// 1920 becomes 960, then 480, and stops at depth 2 with 16 pieces. Depth 6 bounds the work to 4096
// pieces, enough to bring a span of 30720 down to 480. Corners are passed as indices because
// vertices_ may move in memory as it grows.
void SdlRenderDevice::Split(int a, int b, int c, float maxSpan, int depth) {
    const int tri[3] = {a, b, c};
    if (depth >= 6 || Span(tri) <= maxSpan) {
        splitIndices_.insert(splitIndices_.end(), {a, b, c});
        return;
    }
    auto mid = [&](int i, int j) {
        const SDL_Vertex& p = vertices_[static_cast<size_t>(i)];
        const SDL_Vertex& q = vertices_[static_cast<size_t>(j)];
        // The added 1 rounds halves up: 0 and 255 give 128, while two equal values stay as they
        // are.
        auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        // The new vertex is complete before push_back can move the storage, so p and q are not
        // read after they could dangle.
        vertices_.push_back(
            {{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
             {avg(p.color.r, q.color.r), avg(p.color.g, q.color.g), avg(p.color.b, q.color.b),
              avg(p.color.a, q.color.a)},
             {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}});
        return static_cast<int>(vertices_.size()) - 1;
    };
    int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    Split(a, ab, ca, maxSpan, depth + 1);
    Split(ab, b, bc, maxSpan, depth + 1);
    Split(ca, bc, c, maxSpan, depth + 1);
    Split(ab, bc, ca, maxSpan, depth + 1);
}

// A textured quad of one colour that is a rectangle turned only about the view axis (sprites,
// images, texts) is one SDL_RenderCopyExF: faster than geometry on every renderer, and safe at
// any size on the software one. Returns false for anything else.
bool SdlRenderDevice::CopyQuad(SDL_Texture* t, const Vertex* v) {
    // The copy takes one tint for the whole texture, so differing corner colours have to go
    // through geometry.
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    // Corners bottom-left, bottom-right, top-right, top-left; uvs must follow the box's edges.
    if (v[0].uv.y != v[1].uv.y || v[3].uv.y != v[2].uv.y || v[0].uv.x != v[3].uv.x || v[1].uv.x != v[2].uv.x)
        return false;
    float h = static_cast<float>(height());
    auto at = [&](int i) { return Vec2{v[i].position.x, h - v[i].position.y}; };  // y down
    Vec2 p0 = at(0), p1 = at(1), p2 = at(2), p3 = at(3);
    Vec2 e1{p1.x - p0.x, p1.y - p0.y}, e2{p3.x - p0.x, p3.y - p0.y};
    float w = std::sqrt(e1.x * e1.x + e1.y * e1.y), hh = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    // Reported as handled, so the caller does not send an invisible sliver on as geometry.
    if (w < 1e-3f || hh < 1e-3f) return true;  // nothing to see
    // Allows for rounding in the corners after a rotation. A box of 100 by 50 gets 1.05 pixels,
    // and its edges' dot product may reach 105 before it no longer counts as right-angled.
    float tolerance = 0.01f * std::max(w, hh) + 0.05f;
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > tolerance * std::max(w, hh)) return false;  // not square
    // The fourth corner must lie where the other three put it, which rules out trapezoids and
    // other bent quads.
    if (std::fabs(p0.x + e1.x + e2.x - p2.x) > tolerance || std::fabs(p0.y + e1.y + e2.y - p2.y) > tolerance)
        return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
    float uLeft = v[0].uv.x, uRight = v[1].uv.x, vTop = v[3].uv.y, vBottom = v[0].uv.y;
    int flip = SDL_FLIP_NONE;
    // SDL wants a source rectangle of positive size, so reversed uvs are put in order and the
    // reversal becomes a flip.
    if (uRight < uLeft) flip |= SDL_FLIP_HORIZONTAL, std::swap(uLeft, uRight);
    if (vBottom < vTop) flip |= SDL_FLIP_VERTICAL, std::swap(vTop, vBottom);
    // With y down, an ordinary box has e1 = (w, 0) and e2 = (0, -h), so the cross product is -w *
    // h; a positive one means a mirrored box. The flip is toggled, not set, so that mirroring and
    // reversed uvs cancel out.
    if (e1.x * e2.y - e1.y * e2.x > 0) flip ^= SDL_FLIP_VERTICAL;  // mirrored: top edge below
    SDL_Rect src{static_cast<int>(std::lround(uLeft * tw)), static_cast<int>(std::lround(vTop * th)), 0, 0};
    // The right and bottom edges are rounded, not the size, so neighbouring pieces of a picture
    // meet at the same texel. On a picture 64 wide, u from 0.25 to 0.5 gives x = 16 and w = 16. A
    // piece thinner than half a texel still gets one.
    src.w = std::max(1, static_cast<int>(std::lround(uRight * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(vBottom * th)) - src.y);
    Vec2 centre{(p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f};
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - hh * 0.5f, w, hh};
    double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;  // clockwise, y down
    if (std::fabs(std::remainder(angle, 90.0)) < 1e-3) {
        // Upright boxes get whole-pixel edges, so pieces that share an edge (a nine-sliced frame)
        // tile with no seam; a quarter turn swaps which sides are horizontal.
        bool quarter = std::fabs(std::remainder(angle, 180.0)) > 45.0;
        float sw = quarter ? hh : w, sh = quarter ? w : hh;
        // A box from 5.3 to 15.7 becomes 5 to 16, and a neighbour starting at 15.7 also starts at
        // 16.
        float left = std::round(centre.x - sw * 0.5f), right = std::round(centre.x + sw * 0.5f);
        float top = std::round(centre.y - sh * 0.5f), bottom = std::round(centre.y + sh * 0.5f);
        float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
        sw = right - left, sh = bottom - top;
        // SDL turns the rectangle about its centre after placing it, so a quarter turn needs the
        // unturned width and height back.
        if (quarter) std::swap(sw, sh);
        dst = {cx - sw * 0.5f, cy - sh * 0.5f, sw, sh};
    }
    const Color& c = v[0].color;
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The tint is a setting of the cached texture, so it is put back to neutral rather than left
    // for its next use.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void SdlRenderDevice::SetClip(const Rect& r) {
    int h = height();
    // SDL counts from the top, so the rectangle's upper edge becomes its y: with a height of 600,
    // y = 100 and height = 50 give 450.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(h - (r.y + r.height))),
                  static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::ClearClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderDevice::Present() {
    // The overlay draws through the same renderer, so it must come before the frame is shown. An
    // offscreen frame has no window to show it in; its pixels are read from the target instead.
    if (drawOverlay) drawOverlay();
    if (!surface_) SDL_RenderPresent(renderer_);
}

Color SdlRenderDevice::ReadPixel(int x, int y) {
    Target();
    // The bottom row is y = 0 here but height - 1 for SDL: with a height of 600, y = 0 reads row
    // 599. A failed read gives the clear colour.
    SDL_Rect r{x, height() - 1 - y, 1, 1};
    Uint32 p = 0;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::Clear();
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
}

namespace {

// Screenshots are written with libpng at a fast compression level: the default level spends most
// of a screenshot's time compressing.
std::string WritePng(SDL_Surface* shot, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string error;
    if (!png || !info) {
        error = "cannot start the PNG writer";
    } else if (setjmp(png_jmpbuf(png))) {
        error = "cannot write " + path;
    } else {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        // One fixed filter saves libpng from trying several on each row.
        png_set_filter(png, 0, PNG_FILTER_SUB);
        png_set_IHDR(png, info, static_cast<png_uint_32>(shot->w), static_cast<png_uint_32>(shot->h), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Rows are found by the pitch, which may be larger than four bytes times the width.
        for (int y = 0; y < shot->h; ++y)
            png_write_row(png,
                          static_cast<png_bytep>(shot->pixels) + static_cast<ptrdiff_t>(y) * shot->pitch);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Buffered data may reach the disk only on closing, so a full disk can show up here first. An
    // earlier error is kept, as it is nearer the cause.
    if (std::fclose(file) != 0 && error.empty()) error = "cannot write " + path;
    return error;
}

}  // namespace

// Copies the whole target into a surface of its own and writes that out; an empty string means
// success. For a window, call it after drawing and before Present, since the back buffer's content
// is not dependable once shown.
std::string SdlRenderDevice::SavePng(const std::string& path) {
    Target();
    int w = width(), h = height();
    // ABGR8888 is R, G, B, A in memory on little- and big-endian machines alike: PNG's byte order.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return std::string("cannot make the screenshot: ") + SDL_GetError();
    std::string error;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        error = std::string("cannot read the screen: ") + SDL_GetError();
    else
        error = WritePng(shot, path);
    SDL_FreeSurface(shot);
    return error;
}

}  // namespace brasslyn
