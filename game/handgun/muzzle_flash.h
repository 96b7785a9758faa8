#pragma once
// The muzzle flash's layers (a soft glow, the petals of burning gas, the white-hot core), drawn
// over the gun. The gun's shot scales the whole flash in and out; every shot also gives the layers
// a fresh shape from the world's seeded random source, so no two flashes look alike and a replayed
// run shows the same ones.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace brasslyn {

class MuzzleFlash : public Component {
    BRASSLYN_CLASS(MuzzleFlash, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("glow", glow);
        v("petals", petals);
        v("core", core);
    }
    Ref<Transform> glow, petals, core;

    // Shapes the next flash; size is the gun's (its calibre and barrel), 1 for a service 9 mm.
    void Vary(float size);
    void Awake() override;

  private:
    float glowReach_ = 0;  // how far ahead of the muzzle the glow sits at size 1
};

}  // namespace brasslyn
