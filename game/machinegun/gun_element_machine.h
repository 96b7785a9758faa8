#pragma once
// The base of every touchable machine-gun part. InputManagerMachine delivers press, a drag step
// every frame while held and release; the controller asks each part whether the gun may fire and
// tells every part about each shot and each refill, in gunElementList order.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/base/see_through.h"

namespace brasslyn {

class GunControllerMachine;
class PoolManager;

class GunElementMachine : public Component {
    BRASSLYN_CLASS(GunElementMachine, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunController", gunController);
    }
    Ref<GunControllerMachine> gunController;

    virtual void OnInit(GunControllerMachine* controller);
    // When the gun is set up: copies made ahead in the pools of what the part spawns on each shot,
    // for shots every shotInterval seconds.
    virtual void PrewarmPools(PoolManager& /*pools*/, float /*shotInterval*/) {}
    virtual void OnPress() {}
    // dragDif: screen pixels moved since the last frame (zero while the finger rests).
    virtual void OnDrag(Vec2 /*dragDif*/) {}
    virtual void OnRelease() {}
    // A shot happened.
    virtual void OnTrigger() {}
    // The gun was refilled.
    virtual void OnReloadDone() {}
    // True when this part allows a shot.
    virtual bool CheckElement() { return true; }
    // The see-through view: what this part holds or how it stands, from its own fields.
    virtual void Explain(SeeThroughList& /*out*/) const {}
};

}  // namespace brasslyn

// The controller is reflected by reference above, so it must be complete wherever a part is.
#include "game/machinegun/gun_controller_machine.h"  // IWYU pragma: export
