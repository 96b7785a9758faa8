/*
 * Stores each quad as four vertices and six indices, then submits them all with one texture.
 * Callers Clear, then Add or AddRect, then Draw; drawing leaves the contents in place, so a batch
 * not cleared would draw its old quads again.
 */
#pragma once
// Quads gathered into one draw. Cleared every frame with its capacity kept, so a steady frame
// allocates nothing.
#include <vector>

#include "engine/render/render_device.h"

namespace brasslyn {

class QuadBatch {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    void Reserve(int quads) {
        vertices_.reserve(static_cast<size_t>(quads) * 4);
        indices_.reserve(static_cast<size_t>(quads) * 6);
    }
    // Corners bottom-left, bottom-right, top-right, top-left.
    void Add(const Vec2 corners[4], Color color) {
        int base = static_cast<int>(vertices_.size());
        // The bottom corners take v = 1 because v is 0 at the top of the picture.
        vertices_.push_back({corners[0], color, {0, 1}});
        vertices_.push_back({corners[1], color, {1, 1}});
        vertices_.push_back({corners[2], color, {1, 0}});
        vertices_.push_back({corners[3], color, {0, 0}});
        // Indices are offset by the vertices already stored: the second quad has base 4 and adds
        // 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    void AddRect(Rect r, Color color) {
        const Vec2 c[4] = {
            {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        Add(c, color);
    }
    void Draw(RenderDevice& device, TextureId texture) const {
        // An empty batch makes no draw call.
        if (!indices_.empty())
            device.DrawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                 indices_.data(), static_cast<int>(indices_.size()));
    }

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace brasslyn
