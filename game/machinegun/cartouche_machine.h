#pragma once
// The machine guns' flying casings, pooled: the bolt's case (CartoucheMachine or a subclass on the
// CartoucheNormal pool's object), the belt's case (CartoucheRpk) and link (CartoucheWrap). Each one
// spins out from the ejection point, falls off the screen, plays the drop sound and goes back.
#include "engine/render/sprite_renderer.h"
#include "game/base/pool_element.h"

namespace brasslyn {

class CartoucheMachine : public PoolElement {
    BRASSLYN_CLASS(CartoucheMachine, PoolElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("scaleFactor", scaleFactor);
    }
    Ref<SpriteRenderer> spriteRenderer;
    Vec2 scaleFactor{1, 1};

    virtual void OnDrop() {}
    virtual void SetSprite(bool isShoot);
    void SetScaleFactor(Vec2 factor) { scaleFactor = factor; }
    void OnDespawn();
};

class CartoucheRpk : public CartoucheMachine {
    BRASSLYN_CLASS(CartoucheRpk, CartoucheMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rotateTime", rotateTime);
        v("speed", speed);
    }
    float rotateTime = 2;
    float speed = 20;
    void OnDrop() override;

  protected:
    void Fly(float x);
};

class CartoucheWrap : public CartoucheRpk {
    BRASSLYN_CLASS(CartoucheWrap, CartoucheRpk)
  public:
    template <class V>
    void Reflect(V&) {}
    void OnDrop() override;

  private:
    void Turn(float seconds);
};

}  // namespace brasslyn
