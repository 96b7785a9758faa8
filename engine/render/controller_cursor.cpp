#include "engine/render/controller_cursor.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/render_device.h"

namespace brasslyn {

namespace {

// The arrow in units of its height, tip at the origin, x right and y down: a head and a tail.
constexpr Vec2 kArrow[] = {{0, 0},        {0, 0.85f},     {0.6f, 0.6f},                    // head
                           {0.2f, 0.62f}, {0.36f, 0.58f}, {0.52f, 0.95f}, {0.36f, 1.0f}};  // tail
constexpr int kIndices[] = {0, 1, 2, 3, 4, 5, 3, 5, 6};

void DrawArrow(RenderDevice& device, Vec2 tip, float size, Vec2 offset, Color color) {
    Vertex v[std::size(kArrow)];
    for (size_t i = 0; i < std::size(kArrow); ++i)
        v[i] = {{tip.x + offset.x + kArrow[i].x * size, tip.y + offset.y - kArrow[i].y * size}, color, {}};
    device.DrawTriangles(0, v, static_cast<int>(std::size(v)), kIndices,
                         static_cast<int>(std::size(kIndices)));
}

}  // namespace

void DrawControllerCursor(RenderDevice& device, const Input& input) {
    if (!input.controllerPointerShown()) return;
    Vec2 tip = input.pointerPosition();
    float size = std::max(20.0f, static_cast<float>(input.screenHeight()) / 28.0f);
    float edge = std::max(1.5f, size / 14.0f);
    // A dark rim under a light arrow reads on the light gun art and on dark screens alike.
    const Color rim{0.08f, 0.08f, 0.08f, 0.9f};
    for (Vec2 o : {Vec2{-edge, 0}, Vec2{edge, 0}, Vec2{0, -edge}, Vec2{0, edge}})
        DrawArrow(device, tip, size, o, rim);
    DrawArrow(device, tip, size, {}, Color{1, 1, 1, 1});
}

}  // namespace brasslyn
