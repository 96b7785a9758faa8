#pragma once
// Lines up the active child layout boxes top to bottom (vertical) or left to right (horizontal)
// with padding and spacing, aligned across the axis; fitContent sizes this box to hold them. A
// Text child with fitSize takes its preferred size first. The UI system applies groups every
// layout pass; UiSystem::RebuildLayoutImmediate applies them at once below a box.
#include "engine/core/component.h"

namespace brasslyn {

enum class LayoutAxis { Vertical, Horizontal };
template <>
struct EnumNames<LayoutAxis> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<LayoutAxis, const char*> kTable[] = {{LayoutAxis::Vertical, "Vertical"},
                                                                    {LayoutAxis::Horizontal, "Horizontal"}};
};

class LayoutGroup : public Component {
    BRASSLYN_CLASS(LayoutGroup, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("axis", axis);
        v("spacing", spacing);
        v("padding", padding);
        v("alignment", alignment);
        v("fitContent", fitContent);
    }
    LayoutAxis axis = LayoutAxis::Vertical;
    float spacing = 0;
    Rect padding;            // left, bottom, right, top (x, y, width, height)
    float alignment = 0.5f;  // across the axis: 0 left/bottom, 0.5 centre, 1 right/top
    bool fitContent = false;

    // Tell the UI that this component came or went (see ui_changes.h).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace brasslyn
