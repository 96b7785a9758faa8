#pragma once
// One chamber's cartridge in the revolver: live or fired, present or left out (single-cartridge
// mode), shown and faded with the speed-loader. Not a touchable part.
#include "engine/content/content_library.h"
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace brasslyn {

class RugerBullet : public Component {
    BRASSLYN_CLASS(RugerBullet, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("spriteNormal", spriteNormal);
        v("spriteShoot", spriteShoot);
        v("allowShoot", allowShoot);
    }
    Ref<SpriteRenderer> spriteRenderer;
    const Sprite* spriteNormal = nullptr;  // a live cartridge
    const Sprite* spriteShoot = nullptr;   // a fired case
    bool isShoot = false;
    bool allowShoot = true;  // the chamber holds a cartridge at all

    // Present and not fired.
    bool CheckShoot() const { return allowShoot && !isShoot; }
    // Live again, present only if allowed (its object is shown only then).
    void SetShoot(bool allow);
    void OnShoot();
    void OnReload();
    void SetSprite();
    // Opaque at once.
    void Show();
    // Opaque first, then faded out over `time` seconds.
    void Hide(float time);
};

}  // namespace brasslyn
