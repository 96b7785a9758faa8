#pragma once
// Stand-ins for the in-game screen, its shooting HUD and its challenge panel, until the screens
// land. They only record the calls the gun makes (and trace the round counter and the screen
// flash), so the handgun can be played and tested without the real screens. They carry the real
// classes' names; the screens issue replaces these files.
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/gun_type.h"

namespace brasslyn {

struct GunData;

// Stand-in: records the HUD calls; UpdateBullet emits the `hud` trace event {bullets}.
class InGameShoot : public Component {
    BRASSLYN_CLASS(InGameShoot, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    int bullet = 0;
    bool lockCover = false;    // OnLock(true) shows the safety cover
    bool reloadCover = false;  // OnReload(false) shows the slide cover
    bool bulletCover = false;  // UpdateBullet(<= 0) shows the empty cover
    int showLockCount = 0;
    int showReloadCount = 0;
    int updateBulletCount = 0;

    void UpdateBullet(int count);
    void OnLock(bool isLock) { lockCover = isLock; }
    void OnReload(bool isReload) { reloadCover = !isReload; }
    void ShowLock() { ++showLockCount; }
    void ShowReload() { ++showReloadCount; }
};

// Stand-in: records which gun's challenge was asked for and how often the timer was stopped.
class ChallengeMode : public Component {
    BRASSLYN_CLASS(ChallengeMode, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    GunType gunType = GunType::Astra_900_gold;
    int stopCountTimerCount = 0;
    int setChallengeDataCount = 0;

    void SetGunType(GunType type) {
        gunType = type;
        SetChallengeData();
    }
    void SetChallengeData() { ++setChallengeDataCount; }
    void StopCountTimer() { ++stopCountTimerCount; }
};

// Stand-in: holds the two panels; ShowFlashScreen emits the `flash` trace event and, when the
// layout gives it a white sprite over the view, fades it from white to clear.
class ScreenInGame : public Component {
    BRASSLYN_CLASS(ScreenInGame, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("inGameShoot", inGameShoot);
        v("challengeMode", challengeMode);
        v("imgFlash", imgFlash);
    }
    Ref<InGameShoot> inGameShoot;
    Ref<ChallengeMode> challengeMode;
    Ref<SpriteRenderer> imgFlash;
    int flashCount = 0;

    void ShowFlashScreen();
    const GunData* setDataGun = nullptr;  // stand-in: records the gun the selection screen hands over
    void SetData(const GunData& data) { setDataGun = &data; }
};

// The scene's in-game screen (stand-in for UIManager.GetScreen<ScreenInGame>()), or nullptr.
ScreenInGame* GetScreenInGame(World& world);

}  // namespace brasslyn
