/*
 * Applies a swatch's material to one part of the current gun and marks the swatch that part wears.
 * The mark is not stored: IsPicked compares the part's renderer with colorData each time, so a
 * press sets the material first and then refreshes every swatch in the row.
 */
#include "game/screens/color_item.h"

#include "engine/core/register.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_handlers.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_design.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ColorItem)
BRASSLYN_UI_HANDLER(ColorItem, OnBtnClick)

void ColorItem::Init(GunDesignType type, const ColorData& data) {
    designType = type;
    colorData = data;
    if (img) img->sprite = data.spriteIcon;
    ShowPicked();  // the strip reuses its cells: the mark follows the swatch, not the cell
}

void ColorItem::OnBtnClick() {
    if (GunDesign* design = CurrentGunDesign(world()))
        design->SetMaterial(designType, colorData.material.get());
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::CLICK);
    Transform* row = transform().parent();
    // Without a parent there are no neighbours to unmark, so only this swatch is refreshed.
    if (!row) return ShowPicked();
    for (Transform* cell : row->children())
        if (ColorItem* item = cell->gameObject().GetComponent<ColorItem>()) item->ShowPicked();
}

bool ColorItem::IsPicked() const {
    GunDesign* design = CurrentGunDesign(world());
    const GunDesignElement* element = design ? design->Find(designType) : nullptr;
    const SpriteRenderer* renderer = element ? element->spriteRenderer.get() : nullptr;
    // Materials are compared by identity, and a part without one matches no swatch, not even a
    // swatch whose own material is null.
    return renderer && renderer->material.get() && renderer->material.get() == colorData.material.get();
}

void ColorItem::ShowPicked() {
    if (GameObject* mark = objPicked.get()) mark->SetActive(IsPicked());
}

}  // namespace brasslyn
