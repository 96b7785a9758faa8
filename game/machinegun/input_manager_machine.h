#pragma once
// Routes the finger to the machine-gun part under it (press, a drag step every frame while held,
// release) and fires on a jolt of the phone: a low-pass filter follows the acceleration, and a
// difference of more than the threshold asks the gun for an automatic shot. A game controller's
// right trigger is the hold-to-fire button: pulled past its threshold it presses the on-screen fire
// button, let go it lifts it.
#include "engine/camera/camera.h"
#include "game/base/mono_singleton.h"
#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class BtnShoot;
class Player;

class InputManagerMachine : public MonoSingleton<InputManagerMachine> {
    BRASSLYN_CLASS(InputManagerMachine, MonoSingleton<InputManagerMachine>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("accelerometerUpdateInterval", accelerometerUpdateInterval);
        v("lowPassKernelWidthInSeconds", lowPassKernelWidthInSeconds);
        v("shakeDetectionThreshold", shakeDetectionThreshold);
    }

    Ref<GunElementMachine> gunElement;
    Ref<Camera> cam;
    bool isDown = false;
    Vec2 mousePos;
    Ref<Player> player;
    float accelerometerUpdateInterval = 1.0f / 60;
    float lowPassKernelWidthInSeconds = 1;
    float shakeDetectionThreshold = 2;  // in g; squared before the first frame
    float lowPassFilterFactor = 0;
    Vec3 lowPassValue;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Off, it handles no touches and no tilt.
    void SetActive(bool isActive) { gameObject().SetActive(isActive); }

  private:
    void OnPress();
    void OnRelease();
    void OnDrag();
    void CheckTilt();
    void UpdateAnalogTrigger();
    void ReleaseAnalogTrigger();
    bool started_ = false;
    Ref<BtnShoot> pulledButton_;  // the fire button the controller's trigger holds
};

}  // namespace brasslyn
