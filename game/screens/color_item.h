#pragma once
// One swatch of the colour strip; pressing it recolours the chosen part of the gun on screen.
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/data/color_asset.h"
#include "game/handgun/gun_design_type.h"

namespace brasslyn {

class ColorItem : public Component {
    BRASSLYN_CLASS(ColorItem, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("img", img);
        v("objPicked", objPicked);
    }
    Ref<Image> img;
    Ref<GameObject> objPicked;  // the mark on the swatch the chosen part wears
    GunDesignType designType = GunDesignType::none;
    ColorData colorData;

    // Keeps both and shows the swatch picture.
    void Init(GunDesignType type, const ColorData& data);
    // The swatch's button: the current gun's piece of designType takes the swatch's material.
    void OnBtnClick();
    // The chosen part of the gun on screen wears this swatch's material.
    bool IsPicked() const;
    void ShowPicked();
};

}  // namespace brasslyn
