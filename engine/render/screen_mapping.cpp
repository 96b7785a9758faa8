/*
 * Combines an object's transform with the camera into one map to pixels, and measures that map's
 * scale.
 */
#include "engine/render/screen_mapping.h"

#include "engine/core/transform.h"

namespace brasslyn {

float ScreenMapping::MeanScale() const {
    // The columns (a, c) and (b, d) are the mapped local axes, so their lengths are unaffected by
    // rotation.
    return 0.5f * (std::sqrt(a * a + c * c) + std::sqrt(b * b + d * d));
}

ScreenMapping ScreenMapping::FromWorld(const Affine& m, Vec2 camera, float ppu, Vec2 screen) {
    ScreenMapping s;
    s.a = m.m[0][0] * ppu;
    s.b = m.m[0][1] * ppu;
    s.c = m.m[1][0] * ppu;
    s.d = m.m[1][1] * ppu;
    // The camera's position lands at the screen centre: at 72 ppu and width 1280, a point one unit
    // to its right gets x = 712.
    s.tx = (m.m[0][3] - camera.x) * ppu + screen.x * 0.5f;
    s.ty = (m.m[1][3] - camera.y) * ppu + screen.y * 0.5f;
    return s;
}

}  // namespace brasslyn
