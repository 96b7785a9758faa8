#pragma once
// A palette for the look editor: swatch pictures and the materials they stand for. The editor
// holds three (body, slide, barrel), assigned to it in the layout.
#include <vector>

#include "engine/content/media.h"
#include "engine/render/material.h"
#include "game/data/game_asset.h"

namespace brasslyn {

struct ColorData {
    const Sprite* spriteIcon = nullptr;  // the swatch in the colour strip
    AssetRef<Material> material;         // what the chosen gun part takes
    template <class V>
    void Reflect(V& v) {
        v("spriteIcon", spriteIcon);
        v("material", material);
    }
};

class ColorAsset : public GameAsset {
    BRASSLYN_CLASS(ColorAsset, GameAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("dataList", dataList);
    }
    std::vector<ColorData> dataList;
};

}  // namespace brasslyn
