#pragma once
// The Glock's safety: a tap switches it; a marker shows while it is on. It has no reset, so it
// keeps its state when the gun is reset.
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class GlockLock : public GunElement {
    BRASSLYN_CLASS(GlockLock, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("islock", islock);
        v("spriteRenderer", spriteRenderer);
    }
    bool islock = true;
    Ref<SpriteRenderer> spriteRenderer;

    void Explain(SeeThroughList& out) const override;
    void OnPress() override;
    bool CheckElement() override { return !islock; }
    void ShowShoot() override;
};

}  // namespace brasslyn
