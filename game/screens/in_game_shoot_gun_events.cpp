// The HUD's side of the gun events hub: the counter, the covers and the indicators follow what the
// gun on screen announces, a shot counts for the ad pacing and ends a running challenge attempt.
#include "engine/core/world.h"
#include "game/base/gun_events.h"
#include "game/screens/ad_break.h"
#include "game/screens/challenge_mode.h"
#include "game/screens/in_game_shoot.h"
#include "game/screens/screen_in_game.h"

namespace brasslyn {

void InGameShoot::OnEnable() {
    GunEvents& events = world().Service<GunEvents>();
    GunListeners& l = gunListeners_;
    l.rounds = events.roundsChanged.AddListener([this](int n) { UpdateBullet(n); });
    l.reload = events.reloadChanged.AddListener([this](bool loaded) { OnReload(loaded); });
    l.reloadShown = events.reloadShown.AddListener([this] { ShowReload(); });
    l.lock = events.lockChanged.AddListener([this](bool locked) { OnLock(locked); });
    l.lockShown = events.lockShown.AddListener([this] { ShowLock(); });
    l.lockTrigger = events.lockTriggerChanged.AddListener([this](bool open) { OnLockTrigger(open); });
    l.lockTriggerShown = events.lockTriggerShown.AddListener([this] { ShowLockTrigger(); });
    l.triggerFired = events.triggerFired.AddListener([] { SetFirstShoot(true); });
    l.shot = events.shot.AddListener([this](int) {
        if (ScreenInGame* screen = GetScreenInGame(world()); screen && screen->challengeMode)
            screen->challengeMode->StopCountTimer();
    });
}

void InGameShoot::OnDisable() {
    GunEvents& events = world().Service<GunEvents>();
    GunListeners& l = gunListeners_;
    events.roundsChanged.RemoveListener(l.rounds);
    events.reloadChanged.RemoveListener(l.reload);
    events.reloadShown.RemoveListener(l.reloadShown);
    events.lockChanged.RemoveListener(l.lock);
    events.lockShown.RemoveListener(l.lockShown);
    events.lockTriggerChanged.RemoveListener(l.lockTrigger);
    events.lockTriggerShown.RemoveListener(l.lockTriggerShown);
    events.triggerFired.RemoveListener(l.triggerFired);
    events.shot.RemoveListener(l.shot);
    l = {};
}

}  // namespace brasslyn
