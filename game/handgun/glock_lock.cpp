#include "game/handgun/glock_lock.h"

#include "engine/core/register.h"
#include "game/handgun/hud.h"

namespace brasslyn {

BRASSLYN_REGISTER(GlockLock)

void GlockLock::OnPress() {
    islock = !islock;
    if (spriteRenderer) spriteRenderer->SetEnabled(islock);
    if (InGameShoot* hud = FindInGameShoot(world())) hud->OnLock(islock);
}

void GlockLock::ShowShoot() {
    if (InGameShoot* hud = FindInGameShoot(world())) hud->ShowLock();
}

}  // namespace brasslyn
