#pragma once
// The handgun test scene with the look editor's side added: the gun's GunDesign, the palettes and
// the colour strip prefab under a 1920x1080 canvas.
#include <string>

#include "engine/content/asset_store.h"
#include "engine/scene/layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/handgun/gun_design.h"
#include "game/screens/color_item.h"
#include "game/screens/recycle_color_scroller.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn::testing {

class DesignScene : public HandgunScene {
  public:
    explicit DesignScene(GunType gun = GunType::Glock) : HandgunScene(gun) {}

    GunDesign& design() { return *gun().gunDesign; }
    Material* MaterialNamed(const std::string& name) {
        return dynamic_cast<Material*>(world->assets().Find("materials/" + name));
    }
    ColorAsset* Palette(const std::string& name) {
        return dynamic_cast<ColorAsset*>(world->assets().Find("palettes/" + name));
    }
    SpriteRenderer& Renderer(GunDesignType type) { return *design().Find(type)->spriteRenderer; }
    std::string MaterialOf(GunDesignType type) {
        Material* m = Renderer(type).material.get();
        return m ? m->name : "(none)";
    }

    // The strip prefab under a fresh canvas, as the customising view holds it.
    RecycleColorScroller& Strip() {
        if (strip_) return *strip_;
        world->input().SetScreenSize(1920, 1080);
        GameObject* canvasObject = world->CreateGameObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        GameObject* templ = world->Prefab("screens/RecycleColorScroller");
        EXPECT_NE(templ, nullptr);
        strip_ = world->Instantiate(*templ, &canvasObject->transform())->GetComponent<RecycleColorScroller>();
        Frames(1);
        return *strip_;
    }
    // The strip's cell that shows a row, or nullptr. The list names its cells "ColorItem 0", ...
    ColorItem* CellOfRow(int row) {
        RecyclingListView& view = *Strip().listView;
        GameObject& content = view.GetComponent<ScrollList>()->content->gameObject();
        for (int i = 0; i < view.cellCount(); ++i) {
            if (view.rowOfCell(i) != row) continue;
            GameObject* cell = FindByPath(content, "ColorItem " + std::to_string(i));
            return cell ? cell->GetComponent<ColorItem>() : nullptr;
        }
        return nullptr;
    }
    void TapUi(Component& c) { finger.Tap(c); }

  private:
    RecycleColorScroller* strip_ = nullptr;
};

}  // namespace brasslyn::testing
