/*
 * Drives the colour strip: a chosen part kind picks a palette, and the recycling list shows its
 * rows as swatches. SetDesignType decides between unfolding, refreshing in place and folding, from
 * designType and isOpen. Refresh hides the swatches before it reloads the list, which then pulls
 * its rows through GetItemCount and SetCell. OnInit has to connect that data source before a
 * reload can show anything. RandomMaterial works on the gun directly and leaves the strip alone.
 */
#include "game/screens/recycle_color_scroller.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tween.h"
#include "game/handgun/gun_design.h"
#include "game/screens/color_item.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(RecycleColorScroller)

namespace {
constexpr float kFoldTime = 0.25f;
constexpr float kFadeTime = 0.25f;
}  // namespace

ColorAsset* RecycleColorScroller::AssetFor(GunDesignType type) const {
    switch (type) {
        case GunDesignType::body:
        case GunDesignType::clip:
            return bodyAsset.get();
        case GunDesignType::reload:
            return reloadAsset.get();
        case GunDesignType::pipe:
        case GunDesignType::silencer:
            return pipeAsset.get();
        default:
            return nullptr;
    }
}

void RecycleColorScroller::OnInit() {
    currentAsset = bodyAsset.get();
    RecyclingListView* view = listView.get();
    if (!view) {
        Debug::LogWarning("RecycleColorScroller on {} has no list view", gameObject().name);
        return;
    }
    view->SetDataSource([this] { return GetItemCount(); },
                        [this](GameObject& cell, int index) { SetCell(cell, index); });
    // The list makes as many cells as its viewport holds, so the boxes must be laid out first
    // (layout otherwise waits for the next touch or draw).
    UiSystem::Of(world()).Rebuild();
    view->ReloadData();
}

// From closed, body unfolds the strip; pipe then only swaps the swatches, since isOpen is true;
// pipe again folds it.
void RecycleColorScroller::SetDesignType(GunDesignType type) {
    Transform& strip = transform();
    if (type != GunDesignType::none && type != designType) {
        designType = type;
        // Kinds after silencer leave the current palette in place.
        if (type <= GunDesignType::silencer) currentAsset = AssetFor(type);
        if (isOpen) {
            Refresh();
            return;
        }
        // Stops a fold or unfold still running, so that two tweens never drive the same scale.
        Tween::Kill(strip);
        Tween::LocalScaleY(strip, 1, kFoldTime).OnComplete([this] {
            // Refresh must come before isOpen is set: it reads false as "still unfolding" and
            // makes the fade-out instant.
            Refresh();
            isOpen = true;
        });
        return;
    }
    // Cleared at once, not when the fold ends, so a kind chosen in the meantime takes the
    // unfolding path.
    isOpen = false;
    Tween::Kill(strip);
    Tween::LocalScaleY(strip, 0, kFoldTime).OnComplete([this] {
        if (canvasGroup) canvasGroup->alpha = 0;
    });
    // With the kind forgotten, pressing the same one next opens the strip instead of folding it
    // again.
    designType = GunDesignType::none;
}

// isOpen and the scale stay as they are, so on an open strip the next kind refreshes in place.
void RecycleColorScroller::ResetDesignType() {
    designType = GunDesignType::none;
}

// Swatches fade out (at once while the strip is still unfolding), the list is rebuilt for the new
// palette and kind, and they fade back in; no swatch takes a press until then.
void RecycleColorScroller::Refresh() {
    CanvasGroup* group = canvasGroup.get();
    if (!group) {
        if (listView) listView->ReloadData();
        return;
    }
    Tween::Kill(*group);
    group->interactable = false;
    Tween::Fade(*group, 0, isOpen ? kFadeTime : 0.0f).OnComplete([this] {
        if (listView) listView->ReloadData();
        // Tested again because this runs after the fade, when the group may be gone.
        if (!canvasGroup) return;
        Tween::Fade(*canvasGroup, 1, kFadeTime).OnComplete([this] {
            if (canvasGroup) canvasGroup->interactable = true;
        });
    });
}

int RecycleColorScroller::GetItemCount() const {
    return currentAsset ? static_cast<int>(currentAsset->dataList.size()) : 0;
}

void RecycleColorScroller::SetCell(GameObject& cell, int index) {
    auto* item = cell.GetComponent<ColorItem>();
    if (!item) {
        Debug::LogWarning("Colour strip cell {} has no ColorItem", cell.name);
        return;
    }
    if (!currentAsset || index < 0 || index >= GetItemCount()) return;
    item->Init(designType, currentAsset->dataList[static_cast<size_t>(index)]);
}

void RecycleColorScroller::RandomMaterial() {
    GunDesign* design = CurrentGunDesign(world());
    if (!design) return;
    for (GunDesignElement& piece : design->gunDesignElementList) {
        // Each piece draws its own row, so a body and a magazine sharing one palette can end up in
        // different colours.
        if (piece.type > GunDesignType::silencer || !piece.spriteRenderer) continue;
        ColorAsset* palette = AssetFor(piece.type);
        if (!palette || palette->dataList.empty()) {
            Debug::LogWarning("No colours for the {} of the gun: the random scheme leaves it",
                              EnumName(piece.type));
            continue;
        }
        // The row is used as an index without a further check, so the upper bound must be
        // exclusive: 8 rows give 0 to 7.
        int row = world().RandomRange(0, static_cast<int>(palette->dataList.size()));
        piece.spriteRenderer->material.asset = palette->dataList[static_cast<size_t>(row)].material.get();
    }
}

}  // namespace brasslyn
