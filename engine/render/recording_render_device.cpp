/*
 * Answers device calls without files or pixels: textures become numbered names, text sizes come
 * from arithmetic, and draws only raise the counters that BeginFrame resets.
 */
#include "engine/render/recording_render_device.h"

#include <algorithm>

namespace brasslyn {

Vec2 ApproximateTextSize(std::string_view utf8, const TextStyle& style) {
    float advance = style.size * 0.55f, lineHeight = style.size * 1.2f;
    int lines = 1, column = 0, widest = 0;
    // At size 20 the advance is 11, so a wrapWidth of 100 gives 9 columns. At least one column is
    // kept, since 0 means no wrapping.
    int wrapColumns = style.wrapWidth > 0 ? std::max(1, static_cast<int>(style.wrapWidth / advance)) : 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte: same glyph
        // A full line breaks only when another character arrives, so text that exactly fits stays
        // on one line, and a newline at that point breaks once.
        if (c == '\n' || (wrapColumns && column == wrapColumns)) {
            widest = std::max(widest, column);
            ++lines;
            column = 0;
            if (c == '\n') continue;
        }
        ++column;
    }
    widest = std::max(widest, column);
    return {widest * advance, lines * lineHeight};
}

TextureId RecordingRenderDevice::LoadTexture(const std::string& file) {
    // Ids start at 1 because 0 means no texture; a known file keeps its first id.
    auto [it, added] = textures_.try_emplace(file, static_cast<TextureId>(textures_.size() + 1));
    return it->second;
}

TextTexture RecordingRenderDevice::Text(std::string_view utf8, const TextStyle& style) {
    Vec2 size = MeasureText(utf8, style);
    return {LoadTexture("<text>"), static_cast<int>(size.x), static_cast<int>(size.y)};
}

Vec2 RecordingRenderDevice::MeasureText(std::string_view utf8, const TextStyle& style) {
    return ApproximateTextSize(utf8, style);
}

void RecordingRenderDevice::DrawTriangles(TextureId texture, const Vertex*, int, const int*, int indexCount) {
    ++frame_.draws;
    frame_.triangles += indexCount / 3;
    if (texture) ++frame_.textured;
}

}  // namespace brasslyn
