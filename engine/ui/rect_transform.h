#pragma once
// A UI layout box. Its placement in the parent box comes from anchors (fractions of the parent's
// rectangle), the pivot, the anchored position and the size delta, all in reference pixels; its
// scale is the object's Transform localScale (so scale tweens work unchanged) and its turn is the
// Transform's rotation about z (the box and everything under it draw turned about the pivot). The
// Transform's position and its turns about x and y are ignored under a canvas. The UI system
// places a box again, before it handles touches and before it draws, when any of these or its
// parent's placement changed since it last placed it.
#include "engine/core/component.h"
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
    // The canvas's box: an area of the screen's full width starting `bottom` pixels above its lower
    // edge, at scaleFactor screen pixels per reference pixel.
    void PlaceAsCanvas(Vec2 areaSize, float scaleFactor, float bottom = 0);

    // Tell the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // What the last PlaceIfChanged placed with.
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 scale;
        Quat rotation;
        Rect parentRect;
        float parentMapping[6];
        bool operator==(const Placement&) const = default;
    };
    Placement placedWith_{};
    bool placed_ = false;  // placedWith_ says what rect_ and toScreen_ were made from
    Rect rect_;
    Rect screenRect_;
    ScreenMapping toScreen_;
};

}  // namespace brasslyn
