/*
 * Runs the settings popup: each switch flips a flag, redraws its picture and passes the value on
 * to whatever uses it. Gun switches are held here and copied to the scene's player, while screen
 * flash and reduced motion live in ComfortSettings and are read back for display. OnInit takes the
 * gun flags from the player, and Refesh redraws them at every showing. Gun touches are off from
 * OnShow until OnHide.
 */
#include "game/screens/popup_setting.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
#include "game/base/record_play.h"
#include "game/data/data_user.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/comfort_settings.h"
#include "game/handgun/input_manager.h"
#include "game/screens/app_identity.h"
#include "game/screens/rate_us.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupSetting)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnHapticClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnInfinityClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnFlashClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnEffectClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnMusicClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnScreenFlashClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnReducedMotionClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnRecordPlayClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnShareClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnRateClick)
BRASSLYN_UI_HANDLER(PopupSetting, OnBtnCloseClick)

namespace {

// Null when the scene has no GameManager or no player; the switches then still change their own
// flag and picture.
Player* ScenePlayer(World& world) {
    GameManager* game = GameManager::Instance(world);
    return game ? game->player.get() : nullptr;
}

void ShowLook(Image* image, bool on, const Sprite* onSprite, const Sprite* offSprite) {
    if (image) image->sprite = on ? onSprite : offSprite;
}

void SetGunTouches(World& world, bool active) {
    if (InputManager* input = InputManager::Instance(world)) input->SetActive(active);
}

}  // namespace

PopupSetting* PopupSetting::SetRotatePanel(bool isInGame) {
    // Returns the popup itself, so the call can be chained onto the one that shows it.
    if (tfPanel) tfPanel->transform().SetLocalRotation(Quat::Euler(0, 0, isInGame ? 1.0f : 0.0f));
    return this;
}

void PopupSetting::OnInit() {
    PopupBase::OnInit();
    androidId = AppPackageIdentifier();
    if (Player* player = ScenePlayer(world())) {
        isHaptic = player->isShake;
        isFlash = player->isFlash;
        // The infinity switch is the player's isReload under another name; OnBtnInfinityClick
        // writes it back the same way.
        isInfinity = player->isReload;
        isEffect = player->isEffect;
    }
    // The player's defaults, whatever the flags say.
    ShowLook(imgHaptic.get(), true, spriteOnHaptic, spriteOffHaptic);
    // These pictures last only until OnShow, where Refesh draws them from the flags read above.
    ShowLook(imgFlash.get(), true, spriteOnFlash, spriteOffFlash);
    ShowLook(imgEffect.get(), true, spriteOnEffect, spriteOffEffect);
    ShowLook(imgInfinity.get(), false, spriteOnInfinity, spriteOffInfinity);
    if (btnClose) btnClose->onClick.AddListener([this] { OnHide(); });
    // isMusic starts false, so the music is muted each time this scene is set up.
    if (AudioManager* audio = AudioManager::Instance(world())) audio->SetMusic(isMusic);
}

void PopupSetting::OnShow() {
    PopupBase::OnShow();
    Refesh();
    // Keeps taps on the popup from also working the gun. OnHide gives the touches back, so every
    // way of closing has to go through it.
    SetGunTouches(world(), false);
}

void PopupSetting::OnHide() {
    PopupBase::OnHide();
    SetGunTouches(world(), true);
}

// Draws from this popup's own flags, not the player's, so a change made to the player elsewhere
// after OnInit does not appear here.
void PopupSetting::Refesh() {
    ShowLook(imgHaptic.get(), isHaptic, spriteOnHaptic, spriteOffHaptic);
    ShowLook(imgInfinity.get(), isInfinity, spriteOnInfinity, spriteOffInfinity);
    ShowLook(imgFlash.get(), isFlash, spriteOnFlash, spriteOffFlash);
    ShowLook(imgEffect.get(), isEffect, spriteOnEffect, spriteOffEffect);
    ShowComfort();
}

// Reads the current values each time and keeps no copy, so it has to be called after a setting
// changes, as the two handlers below do.
void PopupSetting::ShowComfort() {
    ComfortSettings& comfort = ComfortSettings::Of(world());
    ShowLook(imgReducedMotion.get(), comfort.reducedMotion(), spriteOnReducedMotion, spriteOffReducedMotion);
    if (Text* caption = txtScreenFlash.get()) caption->text = ScreenFlashModeCaption(comfort.screenFlash());
    if (Text* caption = txtRecordPlay.get()) caption->text = RecordPlayCaption(world());
}

void PopupSetting::OnBtnRecordPlayClick() {
    PlayClickSound(world());
    PressRecordPlay(world());
}

void PopupSetting::OnBtnScreenFlashClick() {
    ComfortSettings& comfort = ComfortSettings::Of(world());
    // One button steps through the modes: the next is worked out from the one in force, and
    // ShowComfort then writes its caption.
    comfort.SetScreenFlash(NextScreenFlashMode(comfort.screenFlash()));
    ShowComfort();
    PlayClickSound(world());
}

void PopupSetting::OnBtnReducedMotionClick() {
    ComfortSettings& comfort = ComfortSettings::Of(world());
    comfort.SetReducedMotion(!comfort.reducedMotion());
    ShowComfort();
    PlayClickSound(world());
}

void PopupSetting::OnBtnHapticClick() {
    isHaptic = !isHaptic;
    ShowLook(imgHaptic.get(), isHaptic, spriteOnHaptic, spriteOffHaptic);
    // Two receivers get the value: the player, through its setter, and the platform's haptics,
    // which may be absent.
    if (Player* player = ScenePlayer(world())) player->SetShake(isHaptic);
    if (Haptics* haptics = Platform(world()).haptics) haptics->SetActive(isHaptic);
    PlayClickSound(world());
}

void PopupSetting::OnBtnInfinityClick() {
    isInfinity = !isInfinity;
    ShowLook(imgInfinity.get(), isInfinity, spriteOnInfinity, spriteOffInfinity);
    if (Player* player = ScenePlayer(world())) player->isReload = isInfinity;
    PlayClickSound(world());
}

void PopupSetting::OnBtnFlashClick() {
    isFlash = !isFlash;
    ShowLook(imgFlash.get(), isFlash, spriteOnFlash, spriteOffFlash);
    if (Player* player = ScenePlayer(world())) player->isFlash = isFlash;
    PlayClickSound(world());
}

void PopupSetting::OnBtnEffectClick() {
    isEffect = !isEffect;
    ShowLook(imgEffect.get(), isEffect, spriteOnEffect, spriteOffEffect);
    if (Player* player = ScenePlayer(world())) player->isEffect = isEffect;
    PlayClickSound(world());
}

void PopupSetting::OnBtnMusicClick() {
    isMusic = !isMusic;
    ShowLook(imgMusic.get(), isMusic, spriteOnMusic, spriteOffMusic);
    // The choice goes to the profile as well as to the audio manager, which applies it to the
    // music now.
    if (DataUser* user = CurrentProfile(world())) user->SetMusic(isMusic);
    if (AudioManager* audio = AudioManager::Instance(world())) audio->SetMusic(isMusic);
    PlayClickSound(world());
}

void PopupSetting::OnBtnShareClick() {
    // The package id from OnInit is joined on with nothing between, so shareMes has to end exactly
    // where the id should begin. Without a share sheet the tap does nothing.
    if (ShareSheet* share = Platform(world()).share) share->Share("Brasslyn", shareMes + androidId);
}

void PopupSetting::OnBtnRateClick() {
    // The machine-gun scene holds this popup too; its manager is UIManagerMachine. Asking for a
    // UIManager there would make a stand-in one that opens the handgun's first screen.
    if (UIManager* ui = world().FindObjectOfType<UIManager>())
        ui->ShowPopup<RateUs>();
    else if (UIManagerMachine* machine = world().FindObjectOfType<UIManagerMachine>())
        machine->ShowPopup<RateUs>();
    // Rated once per scene load at most from here.
    if (objBtnRateUs) objBtnRateUs->SetActive(false);
}

// Closes with a click sound, whereas the btnClose listener added in OnInit only hides.
void PopupSetting::OnBtnCloseClick() {
    OnHide();
    PlayClickSound(world());
}

}  // namespace brasslyn
