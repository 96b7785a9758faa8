#pragma once
// The look of one handgun: which of its pieces can be recoloured or fitted, and the silencer's
// shift of the gun image and of the muzzle flash. The choices live as long as the gun object.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/handgun/gun_design_type.h"

namespace brasslyn {

class GunController;

// One customisable piece: its renderer's material is the colour, its object's active flag says
// whether an attachment (silencer, sight, light) is fitted.
struct GunDesignElement {
    GunDesignType type = GunDesignType::none;
    Ref<SpriteRenderer> spriteRenderer;
    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("spriteRenderer", spriteRenderer);
    }
};

class GunDesign : public Component {
    BRASSLYN_CLASS(GunDesign, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfFire", tfFire);
        v("tfFireSilencer", tfFireSilencer);
        v("tfGun", tfGun);
        v("controller", controller);
        v("gunDesignElementList", gunDesignElementList);
    }
    Ref<Transform> tfFire;          // the muzzle-flash anchor
    Ref<Transform> tfFireSilencer;  // where the anchor goes while a silencer is fitted
    Ref<Transform> tfGun;           // the whole gun image; shifted while the silencer is fitted
    Ref<GunController> controller;
    std::vector<GunDesignElement> gunDesignElementList;  // lookups by type take the first match
    Vec3 cacheGun;
    Vec3 cachefirePos;

    void Awake() override;

    // The gun has a piece of this type.
    bool CheckType(GunDesignType type) const;
    // The first piece of that type takes the material; nothing when the gun has none.
    void SetMaterial(GunDesignType type, Material* material);
    // Shows the sight if hidden, hides it if shown.
    void SetAim();
    // Fits or removes the silencer: gun image 2 units along x over 0.25 s, muzzle flash to the
    // silencer's end, silencer shot sound while fitted.
    void SetSilencer();
    // The light button has no effect.
    void SetLight() {}

    // The first piece of that type, or nullptr.
    GunDesignElement* Find(GunDesignType type);
    const GunDesignElement* Find(GunDesignType type) const;
    // The piece of that type is fitted (its object is active); false when the gun has none.
    bool IsFitted(GunDesignType type) const;
};

}  // namespace brasslyn

// The controller is reflected by reference above, so it must be complete wherever the look is.
#include "game/handgun/gun_controller.h"  // IWYU pragma: export
