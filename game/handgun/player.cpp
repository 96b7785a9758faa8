#include "game/handgun/player.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(Player)

void Player::OnInit() {
    isEffect = true;
    isFlash = true;
    isReload = false;
    isShake = true;
    InitFlash();
}

void Player::InitFlash() {
    // The torch device is acquired here once the camera service is wired to the player.
}

}  // namespace brasslyn
