/*
 * Sets the switches to their starting positions, then passes later flips on to whatever they
 * control. A flip stores the value in the popup, hands it to the player, the haptics, or the
 * profile and audio, and plays a click. OnShow turns the gun's touches off and OnHide turns them
 * on again, so a showing popup has to be closed through OnHide.
 */
#include "game/machinescreens/mc_popup_setting.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
#include "game/base/record_play.h"
#include "game/data/data_user.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/player.h"
#include "game/machinescreens/machine_calls.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(McPopupSetting)
BRASSLYN_UI_HANDLER(McPopupSetting, OnBtnCloseClick)
BRASSLYN_UI_HANDLER(McPopupSetting, OnBtnRecordPlayClick)

namespace {
Player* ScenePlayer(World& world) {
    GameManager* game = GameManager::Instance(world);
    return game ? game->player.get() : nullptr;
}

// Moves the switch without calling its listeners, so a preset neither plays a click nor writes a
// setting.
void Preset(const Ref<Toggle>& toggle, bool on) {
    if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

// Adds to the listeners already there, so binding the same switch twice would run its handler
// twice per flip.
void Bind(const Ref<Toggle>& toggle, std::function<void(bool)> handler) {
    if (Toggle* t = toggle.get()) t->onValueChanged.AddListener(std::move(handler));
}
}  // namespace

void McPopupSetting::OnInit() {
    PopupBase::OnInit();
    // These are only the positions shown: nothing here is sent to the player or the haptics, which
    // get a value when a switch is flipped.
    isEffect = isShake = isFlash = isHaptic = true;
    isInfinity = false;
    DataUser* user = CurrentProfile(world());
    // Without a profile the sound switch starts off, and the audio manager is told so on the next
    // line.
    isSound = user && user->HasSound();
    if (AudioManager* audio = AudioManager::Instance(world())) audio->SetSound(isSound);
    Preset(toggleInfinity, isInfinity);
    Preset(toggleEffect, isEffect);
    Preset(toggleShake, isShake);
    Preset(toggleViration, isHaptic);
    Preset(toggleSound, isSound);
    Preset(toggleFlash, isFlash);
    // The handlers hold a plain pointer to this popup, so the switches must not fire after it is
    // destroyed.
    Bind(toggleInfinity, [this](bool v) { OnInfinityClick(v); });
    Bind(toggleEffect, [this](bool v) { OnEffectClick(v); });
    Bind(toggleShake, [this](bool v) { OnShakeClick(v); });
    Bind(toggleViration, [this](bool v) { OnHapticClick(v); });
    Bind(toggleSound, [this](bool v) { OnSoundClick(v); });
    Bind(toggleFlash, [this](bool v) { OnFlashClick(v); });
    Debug::LogError("select ok");
}

void McPopupSetting::OnShow() {
    PopupBase::OnShow();
    // Read again on each showing, since the recording state can differ from the last time.
    if (Text* caption = txtRecordPlay.get()) caption->text = RecordPlayCaption(world());
    SetMachineGunTouches(world(), false);
}

void McPopupSetting::OnBtnRecordPlayClick() {
    PlayClickSound(world());
    PressRecordPlay(world());
}

void McPopupSetting::OnHide() {
    PopupBase::OnHide();
    SetMachineGunTouches(world(), true);
}

void McPopupSetting::OnBtnCloseClick() {
    // OnHide here is this class's own, so closing also gives the touches back to the gun.
    OnHide();
    PlayClickSound(world());
}

void McPopupSetting::OnInfinityClick(bool value) {
    isInfinity = value;
    // The player keeps the infinite ammunition setting under the name isReload.
    if (Player* p = ScenePlayer(world())) p->isReload = value;
    PlayClickSound(world());
}

void McPopupSetting::OnEffectClick(bool value) {
    isEffect = value;
    if (Player* p = ScenePlayer(world())) p->isEffect = value;
    PlayClickSound(world());
}

void McPopupSetting::OnFlashClick(bool value) {
    isFlash = value;
    if (Player* p = ScenePlayer(world())) p->isFlash = value;
    PlayClickSound(world());
}

void McPopupSetting::OnHapticClick(bool value) {
    isHaptic = value;
    // The haptics pointer can be null; the switch then changes only isHaptic.
    if (Haptics* haptics = Platform(world()).haptics) haptics->SetActive(value);
    PlayClickSound(world());
}

void McPopupSetting::OnSoundClick(bool value) {
    isSound = value;
    // The switch starts from the sound setting but writes the music setting.
    if (DataUser* user = CurrentProfile(world())) user->SetMusic(value);
    if (AudioManager* audio = AudioManager::Instance(world())) audio->SetMusic(value);
    PlayClickSound(world());
}

void McPopupSetting::OnShakeClick(bool value) {
    isShake = value;
    if (Player* p = ScenePlayer(world())) p->isShake = value;
    PlayClickSound(world());
}

}  // namespace brasslyn
