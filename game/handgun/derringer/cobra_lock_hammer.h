#pragma once
// The derringer's hammer block: while engaged the hammer cannot be cocked or fall; a tap switches
// it, and a marker shows while it is engaged.
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class CobraLockHammer : public GunElement {
    BRASSLYN_CLASS(CobraLockHammer, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("islock", islock);
        v("spriteRenderer", spriteRenderer);
    }
    bool islock = true;
    Ref<SpriteRenderer> spriteRenderer;  // shown while engaged

    void OnPress() override;
    void Explain(SeeThroughList& out) const override;
    void ShowShoot() override;
};

}  // namespace brasslyn
