#pragma once
// The machine-gun scene's screen while a gun is held: the shooting panel, the fire hint, the home
// and settings buttons, the weather panel that slides in from the right edge, the shake-to-fire
// switch; its full-screen flash runs itself (game/feedback/screen_flash.h). The gun reaches it
// only through GunEvents.
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/feedback/cam_effect.h"
#include "game/feedback/shake_detect.h"
#include "game/machinescreens/mc_in_game_shoot.h"
#include "game/machinescreens/subscription.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

struct GunMachineData;

class McScreenInGame : public ScreenBase {
    BRASSLYN_CLASS(McScreenInGame, ScreenBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("camEffect", camEffect);
        v("rtfWeatherBtn", rtfWeatherBtn);
        v("tutorialGO", tutorialGO);
        v("inGameShoot", inGameShoot);
        v("spriteShakeOn", spriteShakeOn);
        v("spriteShakeOff", spriteShakeOff);
        v("btnShake", btnShake);
        v("imgShake", imgShake);
        v("shakeDetect", shakeDetect);
    }
    Ref<CamEffect> camEffect;
    Ref<RectTransform> rtfWeatherBtn;  // hidden at anchored x = its width
    Ref<GameObject> tutorialGO;        // the fire hint
    Ref<McInGameShoot> inGameShoot;
    const Sprite* spriteShakeOn = nullptr;
    const Sprite* spriteShakeOff = nullptr;
    Ref<Button> btnShake;
    Ref<Image> imgShake;
    bool isShakeOn = false;
    Ref<ShakeDetect> shakeDetect;  // the scene's detector when the layout does not name one
    bool isShowWeather = false;

    static constexpr float kWeatherSlideTime = 0.15f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnShow() override;
    void OnHide() override;

    // Called by the selection right after it shows this screen: the gun goes on screen.
    void SetData(const GunMachineData& data);
    void OnBtnHomeClick();
    void BackHomeHandle();
    void OnBtnSettingClick();
    void OnBtnWeatherClick();
    void OnBtnShakeClick();
    void SetActiveTutorial(bool show);

  private:
    Subscription<> fireHeld_;
};

}  // namespace brasslyn
