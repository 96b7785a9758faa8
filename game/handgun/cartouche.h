#pragma once
// A flying casing or whole cartridge: a spinning arc out of the ejection port, then a fall off the
// screen, a drop sound and back to the pool.
#include <vector>

#include "engine/content/media.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/pool_element.h"
#include "game/handgun/cartouche_type.h"

namespace brasslyn {

struct CartoucheSprite {
    CartoucheType type = CartoucheType::Normal;
    const Sprite* spriteShoot = nullptr;   // the fired case
    const Sprite* spriteNormal = nullptr;  // a whole cartridge
    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("spriteShoot", spriteShoot);
        v("spriteNormal", spriteNormal);
    }
};

class Cartouche : public PoolElement {
    BRASSLYN_CLASS(Cartouche, PoolElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("cartoucheSpriteList", cartoucheSpriteList);
        v("rotateTime", rotateTime);
        v("moveTopTime", moveTopTime);
        v("moveDownTime", moveDownTime);
    }
    Ref<SpriteRenderer> spriteRenderer;
    std::vector<CartoucheSprite> cartoucheSpriteList;  // indexed by CartoucheType
    float rotateTime = 2;
    float moveTopTime = 0.5f;
    float moveDownTime = 2;
    // From the drop to the return to the pool.
    float FlightSeconds() const { return moveTopTime + moveDownTime; }

    void SetSprite(bool isShoot, CartoucheType type);
    // Takes the ejection port's frame for the flight and moves under the pool's own object, so the
    // casing is no part of the gun while it flies: clearing or replacing the gun does not cut the
    // flight short, and the casing always goes back to its pool.
    void LeavePort(const Transform& port);
    void OnDrop();
    void OnDespawn();

  private:
    Affine portFrame_;  // the port's local-to-world at ejection; the flight is planned in it
};

}  // namespace brasslyn
