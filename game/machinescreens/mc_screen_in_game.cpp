/*
 * Runs the screen around a gun in play: it hands the chosen gun to the player, lets touches
 * through while showing, and handles the home, settings, weather and shake buttons. SetData puts
 * the gun on screen, and BackHomeHandle undoes that on the way back to the selection. The tutorial
 * hint comes up with each OnShow and goes when GunEvents reports the fire button held.
 */
#include "game/machinescreens/mc_screen_in_game.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_tween.h"
#include "game/base/gun_events.h"
#include "game/machinescreens/machine_calls.h"
#include "game/machinescreens/mc_screen_select.h"
#include "game/screens/popup_setting.h"
#include "game/screens/screen_calls.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(McScreenInGame)
BRASSLYN_UI_HANDLER(McScreenInGame, OnBtnHomeClick)
BRASSLYN_UI_HANDLER(McScreenInGame, OnBtnSettingClick)
BRASSLYN_UI_HANDLER(McScreenInGame, OnBtnWeatherClick)

void McScreenInGame::OnEnable() {
    GunEvents& events = world().Service<GunEvents>();
    // The handler captures this screen, so OnDisable has to drop the subscription.
    fireHeld_.Listen(events.fireHeld, [this] { SetActiveTutorial(false); });
}

void McScreenInGame::OnDisable() {
    fireHeld_.Reset();
}

void McScreenInGame::Start() {
    // A detector linked in the scene is kept; the search is only for an empty link.
    if (!shakeDetect) shakeDetect = world().FindObjectOfType<ShakeDetect>(true);
    // Brings the detector into line with isShakeOn, so that it agrees with the picture set below.
    if (ShakeDetect* detector = shakeDetect.get()) detector->SetEnabled(isShakeOn);
    if (Button* button = btnShake.get()) button->onClick.AddListener([this] { OnBtnShakeClick(); });
    if (Image* img = imgShake.get()) img->sprite = isShakeOn ? spriteShakeOn : spriteShakeOff;
}

void McScreenInGame::OnShow() {
    ScreenBase::OnShow();
    SetMachineGunTouches(world(), true);
    SetActiveTutorial(true);
}

void McScreenInGame::OnHide() {
    ScreenBase::OnHide();
    // Undoes zoom and the reload prompt, so the next gun does not open with the last one's view.
    if (McInGameShoot* panel = inGameShoot.get()) panel->ResetUi();
    SetMachineGunTouches(world(), false);
}

void McScreenInGame::SetData(const GunMachineData& data) {
    SetMachineGun(world(), data);
}

void McScreenInGame::OnBtnHomeClick() {
    Ref<McScreenInGame> self = this;
    // The screen may be gone when the break ends, so it is held by a checked reference and going
    // home is then skipped.
    ShowAdBreak(world(), "back_home", [self] {
        if (McScreenInGame* screen = self.get()) screen->BackHomeHandle();
    });
}

void McScreenInGame::BackHomeHandle() {
    if (CamEffect* effects = camEffect.get()) {
        effects->HideEffect();
        effects->ResetSelectEffect();
    }
    isShowWeather = false;
    if (RectTransform* panel = rtfWeatherBtn.get()) {
        // Stops a slide in progress, which would otherwise move the panel away from the position
        // set next.
        Tween::Kill(*panel);
        // Closed means shifted right by the panel's own width: a panel 300 wide rests at x = 300
        // and is open at x = 0. It jumps there without a slide because the screen is about to
        // hide.
        panel->SetAnchoredPosition({panel->sizeDelta().x, 0});
    }
    OnHide();
    if (UIManagerMachine* ui = MachineUi(world())) ui->ShowScreen<McScreenSelect>();
    // Comes after OnHide, which has already turned the touches off, so no press reaches the gun
    // while it is being removed.
    ClearMachineGun(world());
    PlayClickSound(world());
}

void McScreenInGame::OnBtnSettingClick() {
    if (UIManagerMachine* ui = MachineUi(world()))
        if (PopupSetting* setting = ui->GetPopup<PopupSetting>()) setting->SetRotatePanel(true)->OnShow();
    PlayClickSound(world());
}

void McScreenInGame::OnBtnWeatherClick() {
    isShowWeather = !isShowWeather;
    if (RectTransform* panel = rtfWeatherBtn.get()) {
        // Quick presses replace the slide under way, so the panel ends where the latest
        // isShowWeather says.
        Tween::Kill(*panel);
        Tween::AnchorPosX(*panel, isShowWeather ? 0.0f : panel->sizeDelta().x, kWeatherSlideTime);
    }
    PlayClickSound(world());
}

void McScreenInGame::OnBtnShakeClick() {
    // The flag changes even without a detector, and the picture follows the flag, not the
    // detector.
    isShakeOn = !isShakeOn;
    if (Image* img = imgShake.get()) img->sprite = isShakeOn ? spriteShakeOn : spriteShakeOff;
    if (ShakeDetect* detector = shakeDetect.get()) detector->SetEnabled(isShakeOn);
}

void McScreenInGame::SetActiveTutorial(bool show) {
    if (GameObject* hint = tutorialGO.get()) hint->SetActive(show);
}

}  // namespace brasslyn
