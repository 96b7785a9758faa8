#include "game/screens/color_item.h"

#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/handgun/gun_design.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ColorItem)
BRASSLYN_UI_HANDLER(ColorItem, OnBtnClick)

void ColorItem::Init(GunDesignType type, const ColorData& data) {
    designType = type;
    colorData = data;
    if (img) img->sprite = data.spriteIcon;
}

void ColorItem::OnBtnClick() {
    if (GunDesign* design = CurrentGunDesign(world()))
        design->SetMaterial(designType, colorData.material.get());
}

}  // namespace brasslyn
