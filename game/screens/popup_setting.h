#pragma once
// The settings popup: five switches (haptics, infinite ammunition, flash, muzzle effect, music),
// the comfort settings (screen-flash choice, reduced motion; stored and shared by both modes),
// recorded play, share and rate. The player's switches are not stored and start from the player's defaults
// each scene load; only the music flag goes to the profile.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class Player;

class PopupSetting : public PopupBase {
    BRASSLYN_CLASS(PopupSetting, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("shareMes", shareMes);
        v("shareMesIOS", shareMesIOS);
        v("objBtnRateUs", objBtnRateUs);
        v("imgHaptic", imgHaptic);
        v("imgInfinity", imgInfinity);
        v("imgFlash", imgFlash);
        v("imgEffect", imgEffect);
        v("imgMusic", imgMusic);
        v("spriteOnHaptic", spriteOnHaptic);
        v("spriteOffHaptic", spriteOffHaptic);
        v("spriteOnInfinity", spriteOnInfinity);
        v("spriteOffInfinity", spriteOffInfinity);
        v("spriteOnFlash", spriteOnFlash);
        v("spriteOffFlash", spriteOffFlash);
        v("spriteOnEffect", spriteOnEffect);
        v("spriteOffEffect", spriteOffEffect);
        v("spriteOnMusic", spriteOnMusic);
        v("spriteOffMusic", spriteOffMusic);
        v("btnClose", btnClose);
        v("tfPanel", tfPanel);
        v("imgReducedMotion", imgReducedMotion);
        v("spriteOnReducedMotion", spriteOnReducedMotion);
        v("spriteOffReducedMotion", spriteOffReducedMotion);
        v("txtScreenFlash", txtScreenFlash);
        v("txtRecordPlay", txtRecordPlay);
    }
    // The store page link prefix the shared text starts with; the package identifier follows.
    std::string shareMes = "https://play.google.com/store/apps/details?id=";
    std::string shareMesIOS = "https://apps.apple.com/app/id";  // not used
    std::string androidId, IOSId;
    Ref<GameObject> objBtnRateUs;
    Ref<Image> imgHaptic, imgInfinity, imgFlash, imgEffect, imgMusic;
    const Sprite* spriteOnHaptic = nullptr;
    const Sprite* spriteOffHaptic = nullptr;
    const Sprite* spriteOnInfinity = nullptr;
    const Sprite* spriteOffInfinity = nullptr;
    const Sprite* spriteOnFlash = nullptr;
    const Sprite* spriteOffFlash = nullptr;
    const Sprite* spriteOnEffect = nullptr;
    const Sprite* spriteOffEffect = nullptr;
    const Sprite* spriteOnMusic = nullptr;
    const Sprite* spriteOffMusic = nullptr;
    Ref<Button> btnClose;
    Ref<RectTransform> tfPanel;
    bool isHaptic = false, isInfinity = false, isFlash = false, isEffect = false, isMusic = false;
    // The comfort settings (stored; see game/feedback/comfort_settings.h): the reduced-motion switch
    // and the screen-flash choice, whose caption names the current mode.
    Ref<Image> imgReducedMotion;
    const Sprite* spriteOnReducedMotion = nullptr;
    const Sprite* spriteOffReducedMotion = nullptr;
    Ref<Text> txtScreenFlash;
    Ref<Text> txtRecordPlay;  // "RECORD", or "RECORDING…" while this run records

    // In game the panel leans by 1 degree; over the selection screen it stands straight.
    PopupSetting* SetRotatePanel(bool isInGame);
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void Refesh();
    void ShowComfort();

    void OnBtnHapticClick();
    void OnBtnInfinityClick();
    void OnBtnFlashClick();
    void OnBtnEffectClick();
    void OnBtnMusicClick();
    void OnBtnScreenFlashClick();  // limited, full, off, limited...
    void OnBtnReducedMotionClick();
    void OnBtnRecordPlayClick();  // starts the game again, recording (game/base/record_play.h)
    void OnBtnShareClick();
    void OnBtnRateClick();
    void OnBtnCloseClick();
};

}  // namespace brasslyn
