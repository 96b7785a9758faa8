#pragma once
// The machine guns' flying casings, pooled: the bolt's case (CartoucheMachine or a subclass on the
// CartoucheNormal pool's object), the belt's case (CartoucheRpk) and link (CartoucheWrap). Each one
// spins out from the ejection point, falls off the screen, plays the drop sound and goes back.
#include <optional>

#include "engine/render/sprite_renderer.h"
#include "game/base/pool_element.h"
#include "game/base/pool_type.h"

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
    // The longest a drop of this casing flies before it goes back, thrown with scaleFactor.
    virtual float LongestFlightSeconds(Vec2 /*scaleFactor*/) const { return 0; }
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
    float LongestFlightSeconds(Vec2 scaleFactor) const override;

  protected:
    void Fly(float x);
    // The farthest a drop throws it sideways, in scaleFactor.x steps.
    virtual float FarthestThrow() const { return 10; }
};

class CartoucheWrap : public CartoucheRpk {
    BRASSLYN_CLASS(CartoucheWrap, CartoucheRpk)
  public:
    template <class V>
    void Reflect(V&) {}
    void OnDrop() override;

  protected:
    float FarthestThrow() const override { return 3; }

  private:
    void Turn(float seconds);
};

class PoolManager;

// Casings of the pool of `type` made ahead for as many as shots every shotInterval seconds keep in
// the air, thrown with scaleFactor (or with the template's own).
void PrewarmCasings(PoolManager& pools, PoolType type, float shotInterval,
                    std::optional<Vec2> scaleFactor = std::nullopt);

}  // namespace brasslyn
