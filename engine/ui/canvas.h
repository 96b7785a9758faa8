#pragma once
// The root of a screen-space UI, with its scaler: one reference pixel is scaleFactor screen pixels,
// where scaleFactor blends the width and height ratios to the reference resolution (0 = match the
// width, 1 = match the height) in log space, so a blend halfway treats both sides alike. Canvases
// draw over the world in sortingOrder, then hierarchy order.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace brasslyn {

class UiSystem;

class Canvas : public Component {
    BRASSLYN_CLASS(Canvas, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float ScaleFactor(Vec2 screenSize) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The first canvas to update in a frame runs the UI's touch handling for all of them.
    void Update() override;

  private:
    UiSystem* ui_ = nullptr;  // the world's, found once in Awake
};

}  // namespace brasslyn
