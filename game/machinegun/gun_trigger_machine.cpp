/*
 * Passes a press to the controller's OnTrigger() and each held frame to RapidFire(), so only
 * holding is limited by fireRate.
 */
#include "game/machinegun/gun_trigger_machine.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunTriggerMachine)

void GunTriggerMachine::OnPress() {
    if (gunController) gunController->OnTrigger();
}

void GunTriggerMachine::OnDrag(Vec2) {
    if (gunController) gunController->RapidFire();
}

}  // namespace brasslyn
