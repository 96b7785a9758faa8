#pragma once
// A sprite drawn in the world through its object's full transform, so a turn about x foreshortens
// it. Drawn in sortingOrder, then hierarchy order (see DESIGN.md, rendering).
#include "engine/content/media.h"
#include "engine/core/component.h"
#include "engine/core/draw_order.h"
#include "engine/render/material.h"

namespace brasslyn {

class SpriteRenderer : public Component, public DrawOrdered {
    BRASSLYN_CLASS(SpriteRenderer, Component)
  public:
    int DrawOrder() const override { return sortingOrder; }
    template <class V>
    void Reflect(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("material", material);
        v("sortingOrder", sortingOrder);
        v("flipX", flipX);
        v("flipY", flipY);
    }

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    AssetRef<Material> material;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // colour x material tint.
    Color FinalColor() const { return material ? color * material->color : color; }
};

}  // namespace brasslyn
