#pragma once
// The colour strip under the gun in the customising view: the swatches of the palette for the
// part kind chosen, shown through the engine's recycling list. It unfolds when a kind is chosen,
// fades out and in when the kind changes, and folds away when the same kind is chosen again.
#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_list.h"
#include "game/data/color_asset.h"
#include "game/handgun/gun_design_type.h"

namespace brasslyn {

class GunDesign;

class RecycleColorScroller : public Component {
    BRASSLYN_CLASS(RecycleColorScroller, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("canvasGroup", canvasGroup);
        v("listView", listView);
        v("bodyAsset", bodyAsset);
        v("reloadAsset", reloadAsset);
        v("pipeAsset", pipeAsset);
    }
    Ref<CanvasGroup> canvasGroup;      // fades the strip and blocks its input
    Ref<RecyclingListView> listView;   // its cells carry a ColorItem
    AssetRef<ColorAsset> bodyAsset;    // body and magazine
    AssetRef<ColorAsset> reloadAsset;  // slide
    AssetRef<ColorAsset> pipeAsset;    // barrel and silencer
    ColorAsset* currentAsset = nullptr;
    GunDesignType designType = GunDesignType::none;
    bool isOpen = false;

    // Called each time the customising view opens.
    void OnInit();
    // Opens the strip for a kind, switches it to another kind, or folds it (none, or the kind
    // already shown).
    void SetDesignType(GunDesignType type);
    // Back to none at once, with no animation.
    void ResetDesignType();
    // The list view's data source.
    int GetItemCount() const;
    void SetCell(GameObject& cell, int index);
    // Every colourable piece of the current gun takes a random row of its palette.
    void RandomMaterial();

    // The palette a piece of this type draws from (aim, light and none have none).
    ColorAsset* AssetFor(GunDesignType type) const;

  private:
    void Refresh();
};

}  // namespace brasslyn
