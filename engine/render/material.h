#pragma once
// How a sprite is coloured: a tint multiplied into its pixels. Art is drawn light grey, so the
// same picture reads as blued steel, gold or olive under different materials. A data asset
// (data/materials/NAME.json), so the look editor swaps materials by reference.
#include "engine/content/data_asset.h"
#include "engine/core/math.h"

namespace brasslyn {

class Material : public DataAsset {
    BRASSLYN_CLASS(Material, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("color", color);
    }
    Color color = Color::White();
};

}  // namespace brasslyn
