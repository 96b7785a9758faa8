/*
 * Sound and vibration come first and need no player; the flash steps after them stop at the first
 * thing missing: player, flash switch, device or camera.
 */
#include "game/handgun/shot_feedback.h"

#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/gun_events.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/shot_rumble.h"
#include "game/handgun/player.h"
#include "platform/platform.h"

namespace brasslyn {

void GiveShotFeedback(Component& gun, Player* player, const AudioClip* shot, GunType type, float fireRate) {
    World& world = gun.world();
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(shot);
    PlatformServices& platform = Platform(world);
    if (platform.haptics) platform.haptics->Pulse(ShotPulse(world, type, fireRate));
    if (!player || !player->isFlash) return;
    world.Service<GunEvents>().flashShown.Invoke();
    // The screen flash has already gone out, so a player without a torch still gets it.
    if (!player->device || !platform.camera) return;
    platform.camera->SetTorch(*player->device, true);
    Ref<Player> owner = player;
    // The callback holds a Ref and looks up player, device and camera again, since they may be
    // gone 0.05 s later.
    Tween::DelayedCall(
        gun, 0.05f,
        [owner] {
            Player* p = owner.get();
            CameraTorch* camera = p ? Platform(p->world()).camera : nullptr;
            if (p && p->device && camera) camera->SetTorch(*p->device, false);
        },
        true);
}

}  // namespace brasslyn
