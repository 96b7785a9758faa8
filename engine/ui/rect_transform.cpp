/*
 * Turns a box's anchors, pivot, offset and size into a rectangle in its own space, a mapping to
 * the screen and screen bounds. PlaceIfChanged compares the inputs with those of the last
 * placement and calls Place only on a difference, while PlaceAsCanvas sets up the root box that
 * has no parent. Each box also keeps the UI informed of its own changes and, as listener, of those
 * of its Transform.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

namespace brasslyn {

BRASSLYN_REGISTER(RectTransform)

namespace {

// The screen bounds of a box, turned or not.
Rect MapRect(const ScreenMapping& m, const Rect& r) {
    // All four corners are mapped because a turn or a negative scale can make any of them the
    // outermost: a 100x100 box turned by 45 degrees has bounds about 141 wide.
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool RectTransform::PlaceIfChanged(const Rect& parent, const ScreenMapping& m) {
    return PlaceIfChanged(parent, m, gameObject().transform());
}

// The Transform handed in must be this box's own: it goes into the comparison, but Place reads
// transform() itself.
bool RectTransform::PlaceIfChanged(const Rect& parent, const ScreenMapping& m, const Transform& t) {
    Placement now = PlacementFor(parent, m, t);
    if (placed_ && now.Same(placedWith_)) return false;
    Place(parent, m);
    // Recorded after Place, which clears placed_.
    placedWith_ = now;
    placed_ = true;
    return true;
}

void RectTransform::Place(const Rect& parent, const ScreenMapping& parentToScreen) {
    // A direct call leaves no record of its inputs, so the next PlaceIfChanged places again.
    placed_ = false;
    Vec2 lo{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    Vec2 hi{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    // For a parent 200 wide at x 0, anchors 0.25 and 0.75 give 50 and 150; a sizeDelta of 20 makes
    // the box 120 wide, and a pivot of 0.5 with no offset puts the pivot at 100 and rect_.x at
    // -60.
    Vec2 size = hi - lo + sizeDelta_;
    Vec2 at = lo + Vec2{(hi.x - lo.x) * pivot_.x, (hi.y - lo.y) * pivot_.y} + anchoredPosition_;
    rect_ = {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    // Own space to the parent's: turned about z by the Transform's rotation, then scaled.
    Vec3 s = transform().localScale();
    float angle = transform().localRotation().AngleZ() * kDegToRad;
    float cos = std::cos(angle), sin = std::sin(angle);
    float m00 = cos * s.x, m01 = -sin * s.y, m10 = sin * s.x, m11 = cos * s.y;
    const ScreenMapping& p = parentToScreen;
    // The box's own turn and scale apply first, then the parent's mapping; swapping the factors
    // would skew boxes under a turned, unevenly scaled parent.
    toScreen_.a = p.a * m00 + p.b * m10;
    toScreen_.b = p.a * m01 + p.b * m11;
    toScreen_.c = p.c * m00 + p.d * m10;
    toScreen_.d = p.c * m01 + p.d * m11;
    // The pivot is the origin of the box's own space, so its mapped position is the whole
    // translation.
    Vec2 origin = p.Apply(at);
    toScreen_.tx = origin.x;
    toScreen_.ty = origin.y;
    screenRect_ = MapRect(toScreen_, rect_);
}

void RectTransform::MarkInUi() {
    UiSystem::Of(world()).MarkEntry(uiLists_, uiEntry_);
}

void RectTransform::Awake() {
    // Any box of an object marks the object's entry, so one listener per transform is enough.
    awake_ = true;
    if (!transform().listener()) transform().SetListener(this);
}

void RectTransform::OnEnable() {
    MarkUiChanged(world());
}

void RectTransform::OnDisable() {
    MarkUiChanged(world());
}

void RectTransform::OnDestroy() {
    MarkUiChanged(world());
    Transform& t = transform();
    // Only the listening box has a place to hand on. Without a successor, the object's remaining
    // boxes would no longer be marked when its rotation or scale is set.
    if (t.listener() != this) return;
    t.SetListener(nullptr);
    for (auto& c : gameObject().components())  // another box awake on the object listens instead
        if (c.get() != this && !c->IsDestroyPending() && c->Class().IsA(StaticClass()) &&
            static_cast<RectTransform*>(c.get())->awake_) {
            t.SetListener(static_cast<RectTransform*>(c.get()));
            break;
        }
}

void RectTransform::PlaceAsCanvas(Vec2 area, float scaleFactor, float bottom) {
    placed_ = false;
    // An area 1920 wide at a scale of 1.5 is 1280 reference pixels wide; scaleFactor is a divisor
    // and must not be zero. The origin is the lower left corner, not a pivot.
    rect_ = {0, 0, area.x / scaleFactor, area.y / scaleFactor};
    toScreen_ = {};
    toScreen_.a = toScreen_.d = scaleFactor;
    toScreen_.ty = bottom;
    screenRect_ = {0, bottom, area.x, area.y};
}

}  // namespace brasslyn
