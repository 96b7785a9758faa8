#pragma once
// The shooting view's display: which parts the gun has and whether each is ready, the rounds left,
// the reload panel, zoom, the weather panel, the how-to picture and the shake-to-fire switch. While
// enabled it listens to the gun's events (game/base/gun_events.h).
#include "engine/content/media.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/feedback/cam_effect.h"
#include "game/feedback/shake_detect.h"
#include "game/screens/bullet_ui.h"

namespace brasslyn {

class InGameShoot : public Component {
    BRASSLYN_CLASS(InGameShoot, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("objLock", objLock);
        v("objReload", objReload);
        v("objLockTrigger", objLockTrigger);
        v("lockCover", lockCover);
        v("reloadCover", reloadCover);
        v("lockTriggerCover", lockTriggerCover);
        v("bulletCover", bulletCover);
        v("bulletUi", bulletUi);
        v("panelReload", panelReload);
        v("imgBtnZoom", imgBtnZoom);
        v("spriteZoomIn", spriteZoomIn);
        v("spriteZoomOut", spriteZoomOut);
        v("imgTut", imgTut);
        v("rtfWeatherBtn", rtfWeatherBtn);
        v("btnShake", btnShake);
        v("imgShake", imgShake);
        v("spriteShakeOn", spriteShakeOn);
        v("spriteShakeOff", spriteShakeOff);
        v("shakeDetect", shakeDetect);
        v("tfUI", tfUI);
        v("camEffect", camEffect);
    }

    Ref<GameObject> objLock, objReload, objLockTrigger;
    Ref<GameObject> lockCover, reloadCover, lockTriggerCover, bulletCover;
    Ref<BulletUi> bulletUi;
    Ref<GameObject> panelReload;
    Ref<Image> imgBtnZoom;
    const Sprite* spriteZoomIn = nullptr;
    const Sprite* spriteZoomOut = nullptr;
    Ref<Image> imgTut;  // its parent is the picture's overlay
    bool isZoom = false;
    bool isShowWeather = false;
    Ref<RectTransform> rtfWeatherBtn;
    Ref<Button> btnShake;
    Ref<Image> imgShake;
    const Sprite* spriteShakeOn = nullptr;
    const Sprite* spriteShakeOff = nullptr;
    bool isShakeOn = false;
    Ref<ShakeDetect> shakeDetect;  // the scene's detector when the layout does not name one
    Ref<GameObject> tfUI;          // hidden while zoomed in
    Ref<CamEffect> camEffect;      // the weather overlays and their buttons

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ShowLock() { SetShown(objLock, true); }
    void ShowReload() { SetShown(objReload, true); }
    void ShowLockTrigger() { SetShown(objLockTrigger, true); }
    void OnLock(bool isLock) { SetShown(lockCover, isLock); }
    void OnReload(bool isReload) { SetShown(reloadCover, !isReload); }
    void OnLockTrigger(bool isLock) { SetShown(lockTriggerCover, isLock); }
    // Emits the `hud` trace event {bullets}.
    void UpdateBullet(int bullet);
    void ResetUi();
    void OnShowReload();
    void OnCloseReload();
    void OnBtnZoomClick();
    void OnBtnTutClick();
    void OnBtnTutCloseClick();
    void OnBtnWeatherClick();
    void OnBtnShakeClick();

    static void SetShown(const Ref<GameObject>& object, bool shown) {
        if (GameObject* go = object.get()) go->SetActive(shown);
    }
    static bool IsShown(const Ref<GameObject>& object) {
        GameObject* go = object.get();
        return go && go->activeSelf();
    }

  private:
    EventSubscription<int> onRoundsChanged_;
    EventSubscription<bool> onLockChanged_, onReloadChanged_, onLockTriggerChanged_;
    EventSubscription<> onLockShown_, onReloadShown_, onLockTriggerShown_;

    void ShowShakeLook();
    // The weather overlays' reset (CamEffect.HideEffect then ResetSelectEffect).
    void ResetWeatherEffects();
};

}  // namespace brasslyn
