#pragma once
// The revolver's load-mode switch: every chamber loaded, or only the first (for a spin-and-fire
// game of chance). Either press makes the present cartridges live again.
#include "engine/content/content_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_element.h"
#include "game/handgun/revolver/ruger_load_bullet.h"

namespace brasslyn {

class RugerChangeBullet : public GunElement {
    BRASSLYN_CLASS(RugerChangeBullet, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rugerLoadBullet", rugerLoadBullet);
        v("spriteRenderer", spriteRenderer);
        v("spriteFull", spriteFull);
        v("sprite1", sprite1);
        v("isFull", isFull);
    }
    Ref<RugerLoadBullet> rugerLoadBullet;
    Ref<SpriteRenderer> spriteRenderer;
    const Sprite* spriteFull = nullptr;
    const Sprite* sprite1 = nullptr;
    bool isFull = true;

    void OnPress() override;
};

}  // namespace brasslyn
