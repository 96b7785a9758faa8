#pragma once
// A UI layout box. Its placement in the parent box comes from anchors (fractions of the parent's
// rectangle), the pivot, the anchored position and the size delta, all in reference pixels; its
// scale is the object's Transform localScale (so scale tweens work unchanged) and its turn is the
// Transform's rotation about z (the box and everything under it draw turned about the pivot). The
// Transform's position and its turns about x and y are ignored under a canvas.
//
// The UI system places a box again, before it handles touches and before it draws, only when the
// box was marked since: its fields are written through the setters below, which mark it when a
// value changes; its Transform tells it when its local rotation or scale is set; loading, copying
// or writing its fields through Reflect marks it. A box placed again whose result changed takes its
// children along. Lists made again (something came, went or moved in the hierarchy) and a new
// screen size or canvas scale compare every box instead.
#include <cstdint>
#include <cstring>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/screen_mapping.h"

namespace brasslyn {

class RectTransform : public Component, private TransformListener {
    BRASSLYN_CLASS(RectTransform, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        Mark();  // the visitor may have written them (a load, a copy)
    }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) { Set(anchorMin_, min), Set(anchorMax_, max); }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }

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
        return {anchorMin_,          anchorMax_, pivot_,
                anchoredPosition_,   sizeDelta_, own.localScale(),
                own.localRotation(), parentRect, {m.a, m.b, m.c, m.d, m.tx, m.ty}};
    }
    // What the last PlaceIfChanged placed with, or nullptr when the box was placed otherwise since
    // (or never).
    const Placement* lastPlacement() const { return placed_ ? &placedWith_ : nullptr; }
    // The canvas's box: an area of the screen's full width starting `bottom` pixels above its lower
    // edge, at scaleFactor screen pixels per reference pixel.
    void PlaceAsCanvas(Vec2 areaSize, float scaleFactor, float bottom = 0);

    // Listens to its object's Transform (the first box awake on an object does), and tells the UI
    // that this component came or went (see ui_changes.h).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Tells the UI that this box must be placed again (the setters do it when a value changes).
    void Mark() {
        if (uiEntry_ >= 0) MarkInUi();
    }

  private:
    friend class UiSystem;
    void Set(Vec2& field, Vec2 v) {
        if (field == v) return;
        field = v;
        Mark();
    }
    void MarkInUi();
    void LocalRotationOrScaleSet() override { Mark(); }

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    // Where the UI's lists hold this box's object (set by UiSystem when it makes them): the
    // making they belong to and the entry. -1: in no lists made so far.
    uint32_t uiLists_ = 0;
    int uiEntry_ = -1;
    bool awake_ = false;

    // What the last PlaceIfChanged placed with.
    static_assert(sizeof(Placement) == 27 * sizeof(float), "Placement is compared as bytes: no padding");
    Placement placedWith_{};
    bool placed_ = false;  // placedWith_ says what rect_ and toScreen_ were made from
    Rect rect_;
    Rect screenRect_;
    ScreenMapping toScreen_;
};

}  // namespace brasslyn
