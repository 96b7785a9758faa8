/*
 * Drives the shooting view's display from two sides: the gun's events and the player's buttons.
 * Event handlers switch covers and indicators on or off, while the button handlers flip a flag and
 * then bring the picture, camera or panel into line with it. ResetUi takes the whole view back to
 * its starting look. Actions that pass through an ad break finish in a callback, which looks the
 * HUD up again before touching it.
 */
#include "game/screens/in_game_shoot.h"

#include "engine/camera/camera_tween.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_tween.h"
#include "game/base/gun_events.h"
#include "game/data/data_manager.h"
#include "game/data/gun_catalogue.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/comfort_settings.h"
#include "game/handgun/player.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(InGameShoot)
BRASSLYN_UI_HANDLER(InGameShoot, OnCloseReload)
BRASSLYN_UI_HANDLER(InGameShoot, OnBtnZoomClick)
BRASSLYN_UI_HANDLER(InGameShoot, OnBtnTutClick)
BRASSLYN_UI_HANDLER(InGameShoot, OnBtnTutCloseClick)
BRASSLYN_UI_HANDLER(InGameShoot, OnBtnWeatherClick)

namespace {
constexpr float kCameraSize = 5.0f;
// A smaller orthographic size shows less of the scene: 3.5 against 5 draws things about 1.43 times
// as large (5 / 3.5).
constexpr float kCameraSizeZoomed = 3.5f;
constexpr float kZoomTime = 0.15f;
constexpr float kWeatherSlideTime = 0.15f;

void Click(World& world) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(AudioType::CLICK);
}
}  // namespace

void InGameShoot::Awake() {
    if (BulletUi* counter = bulletUi.get()) counter->inGameShoot = this;
}

void InGameShoot::OnEnable() {
    GunEvents& gun = world().Service<GunEvents>();
    onRoundsChanged_.Listen(gun.roundsChanged, [this](int rounds) { UpdateBullet(rounds); });
    onLockChanged_.Listen(gun.lockChanged, [this](bool isLock) { OnLock(isLock); });
    onLockShown_.Listen(gun.lockShown, [this] { ShowLock(); });
    onReloadChanged_.Listen(gun.reloadChanged, [this](bool isReload) { OnReload(isReload); });
    onReloadShown_.Listen(gun.reloadShown, [this] { ShowReload(); });
    onLockTriggerChanged_.Listen(gun.lockTriggerChanged, [this](bool open) { OnLockTrigger(open); });
    onLockTriggerShown_.Listen(gun.lockTriggerShown, [this] { ShowLockTrigger(); });
}

void InGameShoot::OnDisable() {
    onRoundsChanged_.Reset();
    onLockChanged_.Reset();
    onLockShown_.Reset();
    onReloadChanged_.Reset();
    onReloadShown_.Reset();
    onLockTriggerChanged_.Reset();
    onLockTriggerShown_.Reset();
}

void InGameShoot::Start() {
    // The scene is searched only when the layout names no detector. Whichever one is found is then
    // put in step with isShakeOn, which starts false, so shaking does nothing until the player
    // switches it on.
    if (!shakeDetect) shakeDetect = world().FindObjectOfType<ShakeDetect>(true);
    if (ShakeDetect* detector = shakeDetect.get()) detector->SetEnabled(isShakeOn);
    if (Button* button = btnShake.get()) button->onClick.AddListener([this] { OnBtnShakeClick(); });
    ShowShakeLook();
}

void InGameShoot::UpdateBullet(int bullet) {
    // The cover is on at 0 rounds or fewer and comes off from 1 upwards.
    SetShown(bulletCover, bullet <= 0);
    if (BulletUi* counter = bulletUi.get()) counter->UpdateBullet(bullet);
    world().trace().Emit("hud", [&](auto& j) { j["bullets"] = bullet; });
}

// Returns the view to the state before a gun has reported: indicators hidden, covers on. The gun's
// "shown" events then reveal its parts one by one, so a reset must come before those announcements
// or it would wipe them. The shake switch keeps its setting and is only redrawn.
void InGameShoot::ResetUi() {
    SetShown(objLock, false);
    SetShown(objReload, false);
    SetShown(objLockTrigger, false);
    SetShown(lockCover, true);
    SetShown(reloadCover, true);
    SetShown(lockTriggerCover, true);
    SetShown(bulletCover, true);

    isZoom = false;
    if (Image* img = imgBtnZoom.get()) img->sprite = spriteZoomIn;
    if (Camera* cam = Camera::main(world())) {
        // A zoom glide still running would go on changing the size after the reset, so it is
        // stopped first.
        Tween::Kill(*cam);
        cam->SetOrthographicSize(kCameraSize);
    }
    SetShown(tfUI, true);

    if (Image* tut = imgTut.get()) {
        const GunData* record = nullptr;
        GameManager* game = GameManager::Instance(world());
        Player* player = game ? game->player.get() : nullptr;
        DataManager* data = DataManager::Instance(world());
        GunAsset* guns = data ? data->GetAsset<GunAsset>() : nullptr;
        // Any missing link in this chain leaves record null, and the picture keeps the sprite it
        // has.
        if (player && guns) record = guns->GetData(player->gunType);
        // A gun without a how-to card of its own keeps the layout's general one.
        if (record && record->spriteTutorial) tut->sprite = record->spriteTutorial;
        if (Transform* overlay = tut->transform().parent()) overlay->gameObject().SetActive(false);
    }

    isShowWeather = false;
    if (RectTransform* panel = rtfWeatherBtn.get()) {
        Tween::Kill(*panel);
        // Closed means raised by the panel's own height: a panel 200 units high rests at y 200 and
        // slides down to 0 when opened.
        panel->SetAnchoredPosition({0, panel->sizeDelta().y});
    }
    ShowShakeLook();
    ResetWeatherEffects();
}

void InGameShoot::ResetWeatherEffects() {
    if (CamEffect* effects = camEffect.get()) {
        effects->HideEffect();
        effects->ResetSelectEffect();
    }
}

// The ad rectangle comes up with the panel, but the two do not leave together: OnCloseReload
// removes the rectangle at once and the panel only in the ad break's callback.
void InGameShoot::OnShowReload() {
    ShowMediumRectangle(world());
    SetShown(panelReload, true);
}

void InGameShoot::OnCloseReload() {
    HideMediumRectangle(world());
    Ref<InGameShoot> self = this;
    ShowAdBreak(world(), "hide_reload", [self] {
        if (InGameShoot* hud = self.get()) SetShown(hud->panelReload, false);
    });
}

void InGameShoot::OnBtnZoomClick() {
    isZoom = !isZoom;
    // The button pictures what the next tap will do, so it shows "zoom out" while zoomed in.
    if (Image* img = imgBtnZoom.get()) img->sprite = isZoom ? spriteZoomOut : spriteZoomIn;
    if (Camera* cam = Camera::main(world())) {
        Tween::Kill(*cam);
        // Reduced motion: a cut instead of a glide.
        const float time = ComfortSettings::Of(world()).reducedMotion() ? 0.0f : kZoomTime;
        Tween::OrthoSize(*cam, isZoom ? kCameraSizeZoomed : kCameraSize, time);
    }
    SetShown(tfUI, !isZoom);
    Click(world());
}

void InGameShoot::OnBtnTutClick() {
    Ref<InGameShoot> self = this;
    // The overlay opens and the click sounds in the callback, not at the tap itself.
    ShowAdBreak(world(), "show_tut", [self] {
        InGameShoot* hud = self.get();
        if (!hud) return;
        if (Image* tut = hud->imgTut.get())
            if (Transform* overlay = tut->transform().parent()) overlay->gameObject().SetActive(true);
        Click(hud->world());
    });
}

void InGameShoot::OnBtnTutCloseClick() {
    if (Image* tut = imgTut.get())
        if (Transform* overlay = tut->transform().parent()) overlay->gameObject().SetActive(false);
    Click(world());
}

void InGameShoot::OnBtnWeatherClick() {
    isShowWeather = !isShowWeather;
    if (RectTransform* panel = rtfWeatherBtn.get()) {
        // Dropping the old slide lets a quick second tap turn the panel round from wherever it has
        // got to.
        Tween::Kill(*panel);
        Tween::AnchorPosY(*panel, isShowWeather ? 0.0f : panel->sizeDelta().y, kWeatherSlideTime);
    }
    Click(world());
}

void InGameShoot::OnBtnShakeClick() {
    // The flag changes first because both the picture and the detector are set from it.
    isShakeOn = !isShakeOn;
    ShowShakeLook();
    if (ShakeDetect* detector = shakeDetect.get()) detector->SetEnabled(isShakeOn);
}

void InGameShoot::ShowShakeLook() {
    if (Image* img = imgShake.get()) img->sprite = isShakeOn ? spriteShakeOn : spriteShakeOff;
}

}  // namespace brasslyn
