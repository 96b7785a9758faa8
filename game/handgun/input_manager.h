#pragma once
// Routes the finger to the gun part under it: press on the part hit by a point query, a drag step
// every frame while held (also when the finger rests), release when it lifts. A game controller's
// right trigger works the gun's trigger part the same way: pulled past its threshold it presses,
// held it drags by nothing, let go it releases.
#include "engine/camera/camera.h"
#include "engine/core/frame_activity.h"
#include "game/base/mono_singleton.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class InputManager : public MonoSingleton<InputManager> {
    BRASSLYN_CLASS(InputManager, MonoSingleton<InputManager>)
  public:
    // Touches go to the gun in the frames the pointer goes down or up, and in between while a
    // touch that went to the gun is held; the controller's trigger in every frame it is used.
    InputManager() { UpdateOnlyOn(kGateFree); }
    template <class V>
    void Reflect(V&) {}

    Ref<GunElement> gunElement;
    Ref<Camera> cam;
    bool isDown = false;
    Vec2 mousePos;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Hidden, it handles no touches.
    void SetActive(bool isActive) { gameObject().SetActive(isActive); }

  private:
    static constexpr uint8_t kGateFree = kPointerEdgeActivity | kTriggerActivity;
    static constexpr uint8_t kGateHolding = kPointerActivity | kTriggerActivity;
    void UpdateAnalogTrigger();
    void ReleaseAnalogTrigger();
    Ref<GunElement> pulledTrigger_;  // the trigger part the controller's trigger holds
};

}  // namespace brasslyn
