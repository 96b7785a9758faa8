#pragma once
// The root of a screen-space UI, with its scaler: one reference pixel is scaleFactor screen pixels.
// In MatchWidthOrHeight, scaleFactor blends the width and height ratios to the reference resolution
// (0 = match the width, 1 = match the height) in log space, so a blend halfway treats both sides
// alike. In Expand it is the smaller ratio: the whole reference rectangle fits on any screen and the
// spare room goes to the longer side, so a portrait window gets a tall canvas whose anchors spread
// the screen's edges apart. Canvases draw over the world in sortingOrder, then hierarchy order.
#include <utility>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/frame_activity.h"
#include "engine/core/math.h"

namespace brasslyn {

class UiSystem;

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<CanvasScaleMode, const char*> kTable[] = {
        {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"}, {CanvasScaleMode::Expand, "Expand"}};
};

class Canvas : public Component {
    BRASSLYN_CLASS(Canvas, Component)
  public:
    // The frame's touch handling (ProcessFrame): in the frames the pointer goes down or up, and in
    // between while the touch may drag a list.
    Canvas() { UpdateOnlyOn(kPointerEdgeActivity); }
    template <class V>
    void Reflect(V& v) {
        v("referenceResolution", referenceResolution);
        v("scaleMode", scaleMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }
    Vec2 referenceResolution{1920, 1080};
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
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
