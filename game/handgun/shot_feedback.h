#pragma once
// What every shot of either mode gives besides its muzzle flash and case: the shot's sound, the
// vibration pulse for that gun, and, with the player's flash switch on, the screen flash and a
// 0.05 s torch blink.
#include "engine/core/component.h"
#include "game/data/gun_type.h"

namespace brasslyn {

class AudioClip;
class Player;

void GiveShotFeedback(Component& gun, Player* player, const AudioClip* shot, GunType type, float fireRate);

}  // namespace brasslyn
