#pragma once
// What the UI draws: images and texts. raycastTarget makes a graphic catch touches.
#include <string>

#include "engine/content/media.h"
#include "engine/core/component.h"
#include "engine/render/render_device.h"

namespace brasslyn {

class Graphic : public Component {
    BRASSLYN_CLASS(Graphic, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button or toggle that shows its state through this graphic; not authored.
    Color tint = Color::White();

    // Tell the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<FillMethod, const char*> kTable[] = {{FillMethod::None, "None"},
                                                                    {FillMethod::Horizontal, "Horizontal"},
                                                                    {FillMethod::Vertical, "Vertical"},
                                                                    {FillMethod::Radial360, "Radial360"}};
};

// A sprite stretched over its layout box, optionally filled part-way: horizontal from the left
// (fillOrigin 0) or right (1), vertical from the bottom (0) or top (1), or radial around the
// centre starting at the bottom (0), right (1), top (2) or left (3), clockwise unless told.
// preserveAspect fits the picture inside the box, centred, instead of stretching it. sliceBorder
// (sprite pixels: left and right, bottom and top) draws it nine-sliced: the corners keep their size
// and only the edges and middle stretch, so rounded pills and frames stay round at any size; a
// horizontal fill of a sliced image grows the whole pill, rounded end included.
class Image : public Graphic {
    BRASSLYN_CLASS(Image, Graphic)
  public:
    template <class V>
    void Reflect(V& v) {
        v("sprite", sprite);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("preserveAspect", preserveAspect);
        v("sliceBorder", sliceBorder);
    }
    const Sprite* sprite = nullptr;  // none: a plain rectangle of the colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Vec2 sliceBorder{0, 0};
    // A picture shown in place of sprite (pressed and disabled looks); not authored.
    const Sprite* overrideSprite = nullptr;
    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<TextAnchor, const char*> kTable[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

// UTF-8 text in the bundled DejaVu Sans, sized in reference pixels, placed in its box by alignment;
// wrap breaks lines at the box's width. A layout group reads its preferred size when fitSize is on.
class Text : public Graphic {
    BRASSLYN_CLASS(Text, Graphic)
  public:
    Text() { raycastTarget = false; }
    template <class V>
    void Reflect(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("bold", bold);
        v("alignment", alignment);
        v("wrap", wrap);
        v("fitSize", fitSize_);
    }
    std::string text;
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;

    // Whether a layout group sizes the text's box to the text. Only such texts are looked at in
    // each layout pass, so turning it on or off has the UI make its lists again.
    bool fitSize() const { return fitSize_; }
    void SetFitSize(bool fit);

    HorizontalAlign horizontalAlign() const {
        return static_cast<HorizontalAlign>(static_cast<int>(alignment) % 3);
    }
    VerticalAlign verticalAlign() const {
        return static_cast<VerticalAlign>(static_cast<int>(alignment) / 3);
    }

  private:
    bool fitSize_ = false;
};

}  // namespace brasslyn
