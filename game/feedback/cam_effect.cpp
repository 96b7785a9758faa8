/*
 * Turns button presses into at most one weather filter on the camera. A press hands a callback to
 * AfterWeatherInterstitial, the callback flips the matching flag and clears the other two, and
 * ShowEffect then copies the flags to the filters and icons. The flags are the shared state:
 * hiding the filters or resetting the icons leaves them alone, so the next ShowEffect restores
 * whatever they say.
 */
#include "game/feedback/cam_effect.h"

#include "engine/camera/camera.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
#include "game/feedback/weather_ad.h"

namespace brasslyn {

BRASSLYN_REGISTER(CamEffect)
BRASSLYN_UI_HANDLER(CamEffect, OnBtnRainClick)
BRASSLYN_UI_HANDLER(CamEffect, OnBtnSmokeClick)
BRASSLYN_UI_HANDLER(CamEffect, OnBtnSnownClick)

void CamEffect::Start() {
    FindCameraFilters();
}

// The filters sit on the camera, which a screen's layout cannot point at: an unset filter is
// taken from the main camera.
void CamEffect::FindCameraFilters() {
    if (rain && smoke && snow) return;
    Camera* camera = Camera::main(world());
    // Without a main camera the filters stay unset; ShowEffect and HideEffect look again, so a
    // camera that turns up later is still found.
    if (!camera) return;
    if (!rain) rain = camera->GetComponent<RainFilter>();
    if (!smoke) smoke = camera->GetComponent<FogFilter>();
    if (!snow) snow = camera->GetComponent<SnowFilter>();
}

void CamEffect::OnBtnRainClick() {
    // The callback can run well after the press, when this component may be gone, so it holds a
    // Ref and tests it before toggling.
    Ref<CamEffect> self = this;
    AfterWeatherInterstitial(world(), "rain_mode", [self] {
        if (self) self->ToggleRain();
    });
}

void CamEffect::OnBtnSmokeClick() {
    Ref<CamEffect> self = this;
    AfterWeatherInterstitial(world(), "smoke_mode", [self] {
        if (self) self->ToggleSmoke();
    });
}

void CamEffect::OnBtnSnownClick() {
    Ref<CamEffect> self = this;
    AfterWeatherInterstitial(world(), "snow_mode", [self] {
        if (self) self->ToggleSnow();
    });
}

void CamEffect::ToggleRain() {
    // The old value decides the new one: with rain on, a press leaves all three off; with smoke
    // on, it clears smoke and turns rain on.
    bool was = isRain;
    isSmoke = isSnow = false;
    isRain = !was;
    ShowEffect();
}

void CamEffect::ToggleSmoke() {
    bool was = isSmoke;
    isRain = isSnow = false;
    isSmoke = !was;
    ShowEffect();
}

void CamEffect::ToggleSnow() {
    bool was = isSnow;
    isRain = isSmoke = false;
    isSnow = !was;
    ShowEffect();
}

void CamEffect::ShowEffect() {
    FindCameraFilters();
    if (rain) rain->Show(isRain);
    if (smoke) smoke->Show(isSmoke);
    if (snow) snow->Show(isSnow);
    if (imgRain) imgRain->sprite = isRain ? spriteSelect : spriteRainNormal;
    if (imgSmoke) imgSmoke->sprite = isSmoke ? spriteSelect : spriteRainNormal;
    if (imgSnow) imgSnow->sprite = isSnow ? spriteSelect : spriteRainNormal;
}

void CamEffect::HideEffect() {
    FindCameraFilters();
    if (rain) rain->Show(false);
    if (smoke) smoke->Show(false);
    if (snow) snow->Show(false);
}

void CamEffect::ResetSelectEffect() {
    for (Image* img : {imgRain.get(), imgSmoke.get(), imgSnow.get()})
        if (img) img->sprite = spriteRainNormal;
}

}  // namespace brasslyn
