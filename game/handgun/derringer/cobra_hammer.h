#pragma once
// The derringer's hammer, cocked by hand before every shot: a tap cocks or lowers it (not while
// the hammer block is engaged); the trigger drops a cocked hammer, and letting the trigger go does
// not cock it again.
#include "game/handgun/derringer/cobra_lock_hammer.h"
#include "game/handgun/gun_back_trigger.h"

namespace brasslyn {

class CobraHammer : public GunBackTrigger {
    BRASSLYN_CLASS(CobraHammer, GunBackTrigger)
  public:
    template <class V>
    void Reflect(V& v) {
        v("lockHammer", lockHammer);
    }
    Ref<CobraLockHammer> lockHammer;

    void OnPress() override;
    void OnTrigger() override;
    void ShowShoot() override;
    bool AllowShoot() override;
    void ResetHammer() override {}
};

}  // namespace brasslyn
