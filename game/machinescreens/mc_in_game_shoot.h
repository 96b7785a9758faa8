#pragma once
// The machine-gun shooting panel: zoom (the on-screen buttons hide while zoomed), the rounds left,
// the reload prompt with its medium-rectangle ad, and the fire button. It follows the gun through
// GunEvents: the gun asks for the reload prompt and takes it away again.
#include "engine/content/content_library.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/machinegun/btn_shoot.h"
#include "game/machinescreens/subscription.h"

namespace brasslyn {

class McInGameShoot : public Component {
    BRASSLYN_CLASS(McInGameShoot, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("imgBtnZoom", imgBtnZoom);
        v("spriteZoomOut", spriteZoomOut);
        v("spriteZoomIn", spriteZoomIn);
        v("panelReload", panelReload);
        v("btnShoot", btnShoot);
        v("groupButton", groupButton);
        v("txtRounds", txtRounds);
    }
    Ref<Image> imgBtnZoom;
    const Sprite* spriteZoomOut = nullptr;
    const Sprite* spriteZoomIn = nullptr;
    Ref<GameObject> panelReload;
    Ref<BtnShoot> btnShoot;
    Ref<GameObject> groupButton;  // hidden while zoomed in
    Ref<Text> txtRounds;          // the rounds left, as the gun reports them
    bool isZoom = false;

    static constexpr float kCameraSize = 5.0f;
    static constexpr float kCameraSizeZoomed = 3.5f;
    static constexpr float kZoomTime = 0.15f;

    void OnEnable() override;
    void OnDisable() override;

    // Zoom off at once, buttons shown, reload prompt hidden, fire button enabled.
    void ResetUi();
    // Emit the `reloadPrompt` trace event {shown}.
    void ShowReload();
    void HideReload();
    void OnBtnReloadClick();
    // Emits the `zoom` trace event {zoomed}.
    void OnBtnZoomClick();
    void SetEnableShoot(bool b);
    // Emits the `hud` trace event {bullets}.
    void UpdateRounds(int rounds);

    bool IsReloadShown() const;

  private:
    Subscription<int> roundsChanged_;
    Subscription<> reloadShown_;
    Subscription<> reloadHidden_;
};

}  // namespace brasslyn
