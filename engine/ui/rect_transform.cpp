#include "engine/ui/rect_transform.h"

#include "engine/core/register.h"
#include "engine/core/transform.h"

namespace brasslyn {

BRASSLYN_REGISTER(RectTransform)

namespace {

Rect MapRect(const ScreenMapping& m, const Rect& r) {
    Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

void RectTransform::Place(const Rect& parent, const ScreenMapping& parentToScreen) {
    Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vec2 size = hi - lo + sizeDelta;
    Vec2 at = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition;
    rect_ = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    Vec3 s = transform().localScale();
    const ScreenMapping& p = parentToScreen;
    toScreen_.a = p.a * s.x;
    toScreen_.b = p.b * s.y;
    toScreen_.c = p.c * s.x;
    toScreen_.d = p.d * s.y;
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
