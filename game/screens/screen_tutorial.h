#pragma once
// The guided tutorial of the first visit to the handgun scene: a gun drawn from interface pieces,
// a list of steps that each light up their controls above a dimmed layer, wait for the step's
// control, play the piece's animation and move on; after the last step the gun fires, the
// machine-gun mode is unlocked and the selection screen opens with the new-mode popup.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/motion/tween_manager.h"
#include "engine/ui/selectable.h"
#include "game/tutorial/gun_tutorial_part.h"
#include "game/tutorial/reload_trigger.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

// One step: the hint shown while it runs, the objects lifted above the dimmed layer, and the
// piece the step's control acts on.
struct GunPart {
    Ref<GameObject> step;
    std::vector<Ref<GameObject>> parts;
    Ref<GunTutorialPart> part;
    template <class V>
    void Reflect(V& v) {
        v("step", step);
        v("parts", parts);
        v("part", part);
    }
};

class ScreenTutorial : public ScreenBase {
    BRASSLYN_CLASS(ScreenTutorial, ScreenBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfGunContent", tfGunContent);
        v("tfTutorial", tfTutorial);
        v("tfContainer", tfContainer);
        v("tfParentTutorial", tfParentTutorial);
        v("btnSelectReloadPart", btnSelectReloadPart);
        v("btnSelectReloadPartColor", btnSelectReloadPartColor);
        v("btnSelectBody", btnSelectBody);
        v("btnSelectBodyColor", btnSelectBodyColor);
        v("btnStart", btnStart);
        v("btnReload", btnReload);
        v("btnSafe", btnSafe);
        v("btnTrigger", btnTrigger);
        v("btnReloadTrigger", btnReloadTrigger);
        v("gunBody", gunBody);
        v("shootClip", shootClip);
        v("objFire", objFire);
        v("listSteps", listSteps);
        v("hitchTime", hitchTime);
    }
    Ref<RectTransform> tfGunContent;   // where the gun's pieces normally sit
    Ref<RectTransform> tfTutorial;     // the highlight layer above the dimmed layer
    Ref<RectTransform> tfContainer;    // the holding layer pieces pass through on their way back
    Ref<GameObject> tfParentTutorial;  // the whole dimmed overlay
    Ref<Button> btnSelectReloadPart, btnSelectReloadPartColor, btnSelectBody, btnSelectBodyColor, btnStart;
    Ref<Button> btnReload, btnSafe, btnTrigger;
    Ref<ReloadTrigger> btnReloadTrigger;
    Ref<RectTransform> gunBody;  // moved and turned by the recoil
    const AudioClip* shootClip = nullptr;
    Ref<GameObject> objFire;  // the muzzle flash
    std::vector<GunPart> listSteps;
    float hitchTime = 0.12f;  // recoil, seconds

    int index = 0;
    Vec2 cachdeBodyPos;  // the body's anchored position at set-up: the rest of the recoil
    bool isDoneMoveStep = false;
    // A control of the current step was pressed and its piece is playing: further presses wait.
    bool isStepRunning = false;

    // The recoil's travel in gun units; the gun art is drawn at 100 pixels a unit.
    static constexpr float kUnitPixels = 100.0f;
    static constexpr float kHitchX = 0.2f;
    static constexpr float kReHitchX = 0.05f;
    static constexpr float kHitchAngle = 1.5f;
    static constexpr float kShotDelay = 0.25f;     // after the last step, before the shot
    static constexpr float kHandOverDelay = 0.5f;  // after the recoil, before the selection
    // A piece that has not called back this long after its control was pressed is given up on.
    static constexpr float kStepTimeout = 5.0f;

    void OnInit() override;
    void OnShow() override;
    void DoStep();
    void MoveNextStep();
    void GunFire();
    void ReHitch();

  private:
    // What a press of one of the step controls does.
    void OnPartAction(bool changeColor);
    void OnMoveNextPressed();
    void HandOver();
    // Puts a piece that came back into the gun layer at its own place in the gun's drawing order.
    void RestoreDrawOrder(GameObject& piece);
    bool HasStep() const { return index >= 0 && index < static_cast<int>(listSteps.size()); }
    // The gun layer's children at set-up, in drawing order.
    std::vector<Ref<GameObject>> homeOrder_;
};

}  // namespace brasslyn
