#pragma once
// One-line UI tweens on top of Tween::To (see engine/motion/tween.h):
//
//   Tween::Fade(*cvGroup, 1, 0.25f);            // a canvas group's opacity
//   Tween::Fade(*imgIcon, 0, 0.2f);             // an image's or text's colour alpha
//   Tween::FillAmount(*imgTimer, 0, 10).SetEase(Ease::Linear);
//   Tween::AnchorPos(*rectBestscore, {0, 300}, 0.6f);
//   Tween::SizeDeltaX(*rectBar, 480, 0.3f);     // a layout box's width
//
// Each is owned by the component it moves: Tween::Kill(component) stops it.
#include "engine/motion/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn::Tween {

inline TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    return To(group, group.alpha, alpha, duration);
}
inline TweenHandle Fade(Graphic& graphic, float alpha, float duration) {
    return To(graphic, graphic.color.a, alpha, duration);
}
inline TweenHandle FillAmount(Image& image, float amount, float duration) {
    return To(image, image.fillAmount, amount, duration);
}
inline TweenHandle AnchorPos(RectTransform& box, Vec2 end, float duration) {
    RectTransform* b = &box;
    return To(
        box, [b] { return Vec3(b->anchoredPosition()); }, [b](Vec3 v) { b->SetAnchoredPosition(v.xy()); },
        Vec3(end), duration);
}
inline TweenHandle AnchorPosX(RectTransform& box, float x, float duration) {
    RectTransform* b = &box;
    return To(
        box, [b] { return b->anchoredPosition().x; },
        [b](float v) {
            b->SetAnchoredPosition({v, b->anchoredPosition().y});
        },
        x, duration);
}
inline TweenHandle AnchorPosY(RectTransform& box, float y, float duration) {
    RectTransform* b = &box;
    return To(
        box, [b] { return b->anchoredPosition().y; },
        [b](float v) {
            b->SetAnchoredPosition({b->anchoredPosition().x, v});
        },
        y, duration);
}
inline TweenHandle SizeDeltaX(RectTransform& box, float width, float duration) {
    RectTransform* b = &box;
    return To(
        box, [b] { return b->sizeDelta().x; },
        [b](float v) {
            b->SetSizeDelta({v, b->sizeDelta().y});
        },
        width, duration);
}

}  // namespace brasslyn::Tween
