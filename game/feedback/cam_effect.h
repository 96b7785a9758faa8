#pragma once
// The weather buttons of the shooting view: rain, smoke (fog) or snow laid over the camera image,
// one at a time. Each press waits for its interstitial, then toggles its weather.
#include "engine/core/component.h"
#include "engine/render/image_filter.h"
#include "engine/ui/graphic.h"

namespace brasslyn {

class CamEffect : public Component {
    BRASSLYN_CLASS(CamEffect, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isRain", isRain);
        v("isSmoke", isSmoke);
        v("isSnow", isSnow);
        v("rain", rain);
        v("smoke", smoke);
        v("snow", snow);
        v("imgRain", imgRain);
        v("imgSmoke", imgSmoke);
        v("imgSnow", imgSnow);
        v("spriteRainNormal", spriteRainNormal);
        v("spriteSelect", spriteSelect);
    }
    bool isRain = false;
    bool isSmoke = false;
    bool isSnow = false;
    // The camera's filters; left empty in a layout, they are the main camera's own.
    Ref<RainFilter> rain;
    Ref<FogFilter> smoke;
    Ref<SnowFilter> snow;
    Ref<Image> imgRain, imgSmoke, imgSnow;
    const Sprite* spriteRainNormal = nullptr;  // the unselected background of all three
    const Sprite* spriteSelect = nullptr;

    void Start() override;

    void OnBtnRainClick();
    void OnBtnSmokeClick();
    void OnBtnSnownClick();
    // The three flags onto the filters and the button icons.
    void ShowEffect();
    // All three filters off; the flags stay.
    void HideEffect();
    // All three buttons take the unselected icon; the flags stay.
    void ResetSelectEffect();

    // The toggles that follow each button's interstitial.
    void ToggleRain();
    void ToggleSmoke();
    void ToggleSnow();

  private:
    void FindCameraFilters();
};

}  // namespace brasslyn
