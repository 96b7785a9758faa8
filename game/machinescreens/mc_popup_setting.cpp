#include "game/machinescreens/mc_popup_setting.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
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

namespace {
Player* ScenePlayer() {
    GameManager* game = GameManager::Instance();
    return game ? game->player.get() : nullptr;
}

void Preset(const Ref<Toggle>& toggle, bool on) {
    if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

void Bind(const Ref<Toggle>& toggle, std::function<void(bool)> handler) {
    if (Toggle* t = toggle.get()) t->onValueChanged.AddListener(std::move(handler));
}
}  // namespace

void McPopupSetting::OnInit() {
    PopupBase::OnInit();
    isEffect = isShake = isFlash = isHaptic = true;
    isInfinity = false;
    DataUser* user = CurrentProfile();
    isSound = user && user->HasSound();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSound(isSound);
    Preset(toggleInfinity, isInfinity);
    Preset(toggleEffect, isEffect);
    Preset(toggleShake, isShake);
    Preset(toggleViration, isHaptic);
    Preset(toggleSound, isSound);
    Preset(toggleFlash, isFlash);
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
    SetMachineGunTouches(false);
}

void McPopupSetting::OnHide() {
    PopupBase::OnHide();
    SetMachineGunTouches(true);
}

void McPopupSetting::OnBtnCloseClick() {
    OnHide();
    PlayClickSound();
}

void McPopupSetting::OnInfinityClick(bool value) {
    isInfinity = value;
    if (Player* p = ScenePlayer()) p->isReload = value;
    PlayClickSound();
}

void McPopupSetting::OnEffectClick(bool value) {
    isEffect = value;
    if (Player* p = ScenePlayer()) p->isEffect = value;
    PlayClickSound();
}

void McPopupSetting::OnFlashClick(bool value) {
    isFlash = value;
    if (Player* p = ScenePlayer()) p->isFlash = value;
    PlayClickSound();
}

void McPopupSetting::OnHapticClick(bool value) {
    isHaptic = value;
    if (Haptics* haptics = Platform(world()).haptics) haptics->SetActive(value);
    PlayClickSound();
}

void McPopupSetting::OnSoundClick(bool value) {
    isSound = value;
    // The switch starts from the sound setting but writes the music setting.
    if (DataUser* user = CurrentProfile()) user->SetMusic(value);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusic(value);
    PlayClickSound();
}

void McPopupSetting::OnShakeClick(bool value) {
    isShake = value;
    if (Player* p = ScenePlayer()) p->isShake = value;
    PlayClickSound();
}

}  // namespace brasslyn
