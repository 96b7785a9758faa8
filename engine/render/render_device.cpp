/*
 * Submits one quad as two triangles in a draw call of its own. Swapping u0 with u1, or v0 with v1,
 * mirrors the picture without moving the corners.
 */
#include "engine/render/render_device.h"

namespace brasslyn {

void DrawQuad(RenderDevice& device, TextureId texture, const Vec2 corners[4], Color color, float u0, float v0,
              float u1, float v1) {
    const Vertex v[4] = {{corners[0], color, {u0, v1}},
                         {corners[1], color, {u1, v1}},
                         {corners[2], color, {u1, v0}},
                         {corners[3], color, {u0, v0}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(texture, v, 4, kIndices, 6);
}

}  // namespace brasslyn
