#include "engine/ui/rect_transform.h"

#include "engine/core/register.h"
#include "engine/core/transform.h"

namespace brasslyn {

BRASSLYN_REGISTER(RectTransform)

namespace {

// The screen-aligned box around a mapped rectangle (all four corners: the box may be turned).
Rect MapRect(const ScreenMapping& m, const Rect& r) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void RectTransform::Place(const Rect& parent, const ScreenMapping& parentToScreen) {
    Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vec2 size = hi - lo + sizeDelta;
    Vec2 at = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition;
    rect_ = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // Scale, then the turn about z, about the pivot.
    Vec3 s = transform().localScale();
    float turn = transform().localRotation().AngleZ() * kDegToRad;
    float cs = std::cos(turn), sn = std::sin(turn);
    const ScreenMapping& p = parentToScreen;
    toScreen_.a = (p.a * cs + p.b * sn) * s.x;
    toScreen_.b = (p.b * cs - p.a * sn) * s.y;
    toScreen_.c = (p.c * cs + p.d * sn) * s.x;
    toScreen_.d = (p.d * cs - p.c * sn) * s.y;
    Vec2 origin = p.Apply(at);
    toScreen_.tx = origin.x;
    toScreen_.ty = origin.y;
    screenRect_ = MapRect(toScreen_, rect_);
}

void RectTransform::PlaceAsCanvas(Vec2 screen, float scaleFactor) {
    rect_ = {0, 0, screen.x / scaleFactor, screen.y / scaleFactor};
    toScreen_ = {};
    toScreen_.a = toScreen_.d = scaleFactor;
    screenRect_ = {0, 0, screen.x, screen.y};
}

}  // namespace brasslyn
