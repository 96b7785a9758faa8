#pragma once
// A UI layout box. Its placement in the parent box comes from anchors (fractions of the parent's
// rectangle), the pivot, the anchored position and the size delta, all in reference pixels; its
// scale is the object's Transform localScale (so scale tweens work unchanged) and its turn is the
// Transform's rotation about z (the box and everything under it draw turned about the pivot). The
// Transform's position and its turns about x and y are ignored under a canvas. The UI system
// places a box again, before it handles touches and before it draws, when any of these or its
// parent's placement changed since it last placed it.
#include <cstring>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/screen_mapping.h"

namespace brasslyn {

class RectTransform : public Component {
    BRASSLYN_CLASS(RectTransform, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // ---- computed by the last layout pass
    // The box in its own space: the pivot is the origin, units are reference pixels.
    Rect rect() const { return rect_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }
    // The box on the screen in pixels (y up), and how a point of its own space maps there.
    Rect screenRect() const { return screenRect_; }
    const ScreenMapping& localToScreen() const { return toScreen_; }

    // Lays this box out inside parentRect (the parent's own space) under parentToScreen.
    void Place(const Rect& parentRect, const ScreenMapping& parentToScreen);
    // Places it unless nothing placing depends on (its own fields, scale and turn, the parent's
    // box and mapping) changed since the last time; true if it placed it.
    bool PlaceIfChanged(const Rect& parentRect, const ScreenMapping& parentToScreen);
    // The same with this box's own Transform handed in, for a caller that keeps it at hand.
    bool PlaceIfChanged(const Rect& parentRect, const ScreenMapping& parentToScreen, const Transform& own);

    // Everything a placement is made from: the box's fields, its scale and turn, and what the
    // parent hands it.
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 scale;
        Quat rotation;
        Rect parentRect;
        float parentMapping[6];
        // Bit for bit: one compare of the whole block (a NaN then counts as unchanged, a -0 as a
        // change; either way placing again gives the same box).
        bool Same(const Placement& o) const { return std::memcmp(this, &o, sizeof(Placement)) == 0; }
    };
    Placement PlacementFor(const Rect& parentRect, const ScreenMapping& parentToScreen,
                           const Transform& own) const {
        const ScreenMapping& m = parentToScreen;
        return {anchorMin,           anchorMax,  pivot,
                anchoredPosition,    sizeDelta,  own.localScale(),
                own.localRotation(), parentRect, {m.a, m.b, m.c, m.d, m.tx, m.ty}};
    }
    // What the last PlaceIfChanged placed with, or nullptr when the box was placed otherwise since
    // (or never).
    const Placement* lastPlacement() const { return placed_ ? &placedWith_ : nullptr; }
    // The canvas's box: an area of the screen's full width starting `bottom` pixels above its lower
    // edge, at scaleFactor screen pixels per reference pixel.
    void PlaceAsCanvas(Vec2 areaSize, float scaleFactor, float bottom = 0);

    // Tell the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // What the last PlaceIfChanged placed with.
    static_assert(sizeof(Placement) == 27 * sizeof(float), "Placement is compared as bytes: no padding");
    Placement placedWith_{};
    bool placed_ = false;  // placedWith_ says what rect_ and toScreen_ were made from
    Rect rect_;
    Rect screenRect_;
    ScreenMapping toScreen_;
};

}  // namespace brasslyn
