#pragma once
// The machine-gun mode's own settings popup: six switches (infinite ammunition, muzzle effect,
// shake fire, vibration, sound, torch flash) and recorded play. While it shows, touches do not reach the gun.
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class McPopupSetting : public PopupBase {
    BRASSLYN_CLASS(McPopupSetting, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("toggleInfinity", toggleInfinity);
        v("toggleEffect", toggleEffect);
        v("toggleShake", toggleShake);
        v("toggleViration", toggleViration);
        v("toggleSound", toggleSound);
        v("toggleFlash", toggleFlash);
        v("txtRecordPlay", txtRecordPlay);
    }
    Ref<Toggle> toggleInfinity, toggleEffect, toggleShake, toggleViration, toggleSound, toggleFlash;
    Ref<Text> txtRecordPlay;  // "RECORD", or "RECORDING…" while this run records
    bool isHaptic = false, isInfinity = false, isFlash = false, isEffect = false, isShake = false,
         isSound = false;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnBtnCloseClick();
    void OnBtnRecordPlayClick();  // starts the game again, recording (game/base/record_play.h)
    // Also switches the player's tilt fire (Player.isShake).
    void OnShakeClick(bool value);
    void OnHapticClick(bool value);
    void OnInfinityClick(bool value);
    void OnFlashClick(bool value);
    void OnEffectClick(bool value);
    void OnSoundClick(bool value);
};

}  // namespace brasslyn
