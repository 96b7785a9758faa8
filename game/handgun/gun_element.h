#pragma once
// The base of every touchable handgun part. InputManager delivers press, a drag step every frame
// while held and release; the controller asks each part whether the gun may fire and hands out the
// after-shot, view and reset steps.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/base/see_through.h"

namespace brasslyn {

class GunController;
class PoolManager;

class GunElement : public Component {
    BRASSLYN_CLASS(GunElement, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunController", gunController);
    }
    Ref<GunController> gunController;

    virtual void OnPress() {}
    // dragDif: screen pixels moved since the last frame (zero while the finger rests).
    virtual void OnDrag(Vec2 /*dragDif*/) {}
    virtual void OnRelease() {}
    virtual void OnTrigger() {}
    virtual bool CheckElement() { return true; }
    virtual void ShowDesign() {}
    virtual void ShowShoot() {}
    virtual void OnReset() {}
    // When the gun is set up: copies made ahead in the pools of what the part spawns on each shot,
    // for shots every shotInterval seconds.
    virtual void PrewarmPools(PoolManager& /*pools*/, float /*shotInterval*/) {}
    // The see-through view: what this part holds or how it stands, from its own fields.
    virtual void Explain(SeeThroughList& /*out*/) const {}
};

}  // namespace brasslyn

// The controller is reflected by reference above, so it must be complete wherever a part is.
#include "game/handgun/gun_controller.h"  // IWYU pragma: export
