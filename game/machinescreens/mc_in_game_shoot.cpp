/*
 * Keeps the shooting panel in step with the gun and handles its zoom and reload buttons. While
 * enabled, it listens to GunEvents for the round count and for showing or hiding the reload
 * prompt. The reload button calls the gun after an ad break, and ResetUi brings the panel and
 * camera back to their starting state.
 */
#include "game/machinescreens/mc_in_game_shoot.h"

#include "engine/camera/camera_tween.h"
#include "engine/core/int_text.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"
#include "game/base/gun_events.h"
#include "game/feedback/comfort_settings.h"
#include "game/machinegun/btn_shoot.h"
#include "game/machinescreens/machine_calls.h"
#include "game/screens/screen_calls.h"

namespace brasslyn {

BRASSLYN_REGISTER(McInGameShoot)
BRASSLYN_UI_HANDLER(McInGameShoot, OnBtnReloadClick)
BRASSLYN_UI_HANDLER(McInGameShoot, OnBtnZoomClick)

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

void McInGameShoot::OnEnable() {
    GunEvents& events = world().Service<GunEvents>();
    // The handlers capture this panel, so OnDisable must drop all three subscriptions; a disabled
    // panel misses changes to the round count.
    roundsChanged_.Listen(events.roundsChanged, [this](int rounds) { UpdateRounds(rounds); });
    reloadShown_.Listen(events.reloadShown, [this] { ShowReload(); });
    reloadHidden_.Listen(events.reloadHidden, [this] { HideReload(); });
}

void McInGameShoot::OnDisable() {
    roundsChanged_.Reset();
    reloadShown_.Reset();
    reloadHidden_.Reset();
}

void McInGameShoot::ResetUi() {
    isZoom = false;
    if (Image* img = imgBtnZoom.get()) img->sprite = spriteZoomIn;
    if (Camera* cam = Camera::main(world())) {
        // A zoom glide still running would go on changing the size after it is set below.
        Tween::Kill(*cam);
        cam->SetOrthographicSize(kCameraSize);
    }
    SetShown(groupButton, true);
    HideReload();
    if (BtnShoot* fire = btnShoot.get()) fire->SetEnable(true);
}

bool McInGameShoot::IsReloadShown() const {
    GameObject* go = panelReload.get();
    return go && go->activeSelf();
}

void McInGameShoot::ShowReload() {
    ShowMediumRectangle(world());
    SetShown(panelReload, true);
    world().trace().Emit("reloadPrompt", [](auto& j) { j["shown"] = true; });
}

void McInGameShoot::HideReload() {
    // The ad is taken down even if the prompt was not showing, while the trace event below is sent
    // only on a real change, so ResetUi on a closed prompt adds nothing to the trace.
    HideMediumRectangle(world());
    // Read before the panel is switched off; afterwards it would be false in both cases.
    bool wasShown = IsReloadShown();
    SetShown(panelReload, false);
    if (wasShown) world().trace().Emit("reloadPrompt", [](auto& j) { j["shown"] = false; });
}

void McInGameShoot::OnBtnReloadClick() {
    Ref<McInGameShoot> self = this;
    // The gun reloads even if the panel has gone by the end of the break; only hiding the prompt
    // needs the panel, hence the checked reference.
    ShowAdBreak(world(), "reload", [self, w = &world()] {
        ReloadMachineGun(*w);
        if (McInGameShoot* panel = self.get()) panel->HideReload();
    });
}

void McInGameShoot::OnBtnZoomClick() {
    isZoom = !isZoom;
    SetShown(groupButton, !isZoom);
    if (Image* img = imgBtnZoom.get()) img->sprite = isZoom ? spriteZoomOut : spriteZoomIn;
    if (Camera* cam = Camera::main(world())) {
        Tween::Kill(*cam);
        // Reduced motion: a cut instead of a glide.
        const float time = ComfortSettings::Of(world()).reducedMotion() ? 0.0f : kZoomTime;
        // A smaller orthographic size shows less of the scene: going from 5 to 3.5 makes things
        // appear about 1.4 times as large (5 / 3.5).
        Tween::OrthoSize(*cam, isZoom ? kCameraSizeZoomed : kCameraSize, time);
    }
    world().trace().Emit("zoom", [&](auto& j) { j["zoomed"] = isZoom; });
    PlayClickSound(world());
}

void McInGameShoot::SetEnableShoot(bool b) {
    if (BtnShoot* fire = btnShoot.get()) fire->SetEnable(b);
}

void McInGameShoot::UpdateRounds(int rounds) {
    if (Text* t = txtRounds.get()) AssignInt(t->text, rounds);
    world().trace().Emit("hud", [&](auto& j) { j["bullets"] = rounds; });
}

}  // namespace brasslyn
