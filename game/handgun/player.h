#pragma once
// The player's side of the gun scene: the handgun on screen, the torch device and the effect
// settings (muzzle flash, torch and screen flash, infinite ammunition, shake and haptics).
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/data/gun_type.h"
#include "platform/device.h"

namespace brasslyn {

class GunController;
class GunControllerMachine;
struct GunData;
struct GunMachineData;

class Player : public Component {
    BRASSLYN_CLASS(Player, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    bool isEffect = true;
    bool isFlash = true;
    bool isReload = false;
    bool isShake = true;
    Ref<GunController> gunControler;
    Ref<GunControllerMachine> gunControllerMachine;  // the machine gun on screen
    std::optional<CameraDevice> device;              // the torch, or nothing
    GunType gunType = GunType::Astra_900_gold;

    // A player of a scene loaded after start-up asks for its own torch device, so every gun scene's
    // shots can blink it; the start-up scene's player is served by the start-up routine.
    void Start() override;
    // The launch values of the effect settings, then the torch device is asked for.
    void OnInit();
    // Asks for camera permission; the answer (a later frame) sets device.
    void InitFlash();

    // Replaces the handgun on screen with a new one made from gunData.gunPf.
    void SetGun(const GunData& gunData);
    // Hides the handgun and stops every sound effect.
    void ClearGun();
    // The same for machine guns: the gun is placed first, then initialised.
    void SetGun(const GunMachineData& gunData);
    void ClearGunmAchine();

    void SetEffect(bool flag) { isEffect = flag; }
    void SetFlash(bool flag) { isFlash = flag; }
    void SetReload(bool flag) { isReload = flag; }
    void SetShake(bool flag) { isShake = flag; }

    void ZoomOut();
    void ZoomIn();

    // Shake-to-fire: the gun on screen tries a shot.
    void EventShake();

    // While enabled it answers the scene's shake detector (ShakeEvents).
    void OnEnable() override;
    void OnDisable() override;

  private:
    // A copy of the gun's template under the player, or nullptr (logged) when there is no template
    // or it lacks the controller.
    template <class Controller>
    Controller* MakeGun(GameObject* templ, GunType type, const char* controllerName);
    EventSubscription<> onShaken_;
};

}  // namespace brasslyn
