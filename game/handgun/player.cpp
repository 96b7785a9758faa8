/*
 * Holds the current handgun and machine gun, swaps them, and passes shakes on to them. Each SetGun
 * destroys the old gun of its own kind, builds the new one through MakeGun and initialises it. The
 * clear methods despawn a gun but keep its reference, so the next SetGun can still destroy it.
 * InitFlash fetches the torch device separately, through a permission callback.
 */
#include "game/handgun/player.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"
#include "game/base/startup_state.h"
#include "game/data/gun_catalogue.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/shake_detect.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_shoot.h"
#include "game/machinegun/gun_controller_machine.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(Player)

void Player::Start() {
    if (world().Service<StartupState>().starting()) return;  // the start-up routine asks for this one
    InitFlash();
}

void Player::OnInit() {
    isEffect = true;
    isFlash = true;
    isReload = false;
    isShake = true;
    InitFlash();
}

void Player::OnEnable() {
    // The subscription captures this, so OnDisable has to drop it.
    onShaken_.Listen(world().Service<ShakeEvents>().shaken, [this] { EventShake(); });
}

void Player::OnDisable() {
    onShaken_.Reset();
}

void Player::InitFlash() {
    CameraTorch* camera = Platform(world()).camera;
    if (!camera) return;
    // The answer can come after this player is gone. The callback therefore holds a Ref and checks
    // it, where a raw pointer could dangle.
    Ref<Player> self = this;
    camera->RequestPermission([self, camera](CameraPermission answer) {
        Player* player = self.get();
        if (!player) return;
        if (answer != CameraPermission::Authorized) {
            Debug::LogError("User did not grant camera permissions");
            return;
        }
        // Reached only when permission is granted; a refusal leaves device as it was.
        player->device = camera->CurrentDevice();
    });
}

template <class Controller>
Controller* Player::MakeGun(GameObject* templ, GunType type, const char* controllerName) {
    if (!templ) {
        Debug::LogError("{} has no gun template", EnumName(type));
        return nullptr;
    }
    GameObject* gun = world().Instantiate(*templ, &transform());
    Controller* controller = gun ? gun->GetComponent<Controller>() : nullptr;
    if (!controller) {
        Debug::LogError("The template of {} has no {}", EnumName(type), controllerName);
        // A copy without the wanted controller is destroyed here, since no caller would have a
        // pointer to remove it by.
        if (gun) world().Destroy(gun);
    }
    return controller;
}

void Player::SetGun(const GunData& gunData) {
    if (GunController* old = gunControler.get()) world().Destroy(&old->gameObject());
    // Reset before the new gun is made, so if MakeGun fails the player holds no handgun rather
    // than a destroyed one. By then gunType already names the new type.
    gunControler.Reset();
    gunType = gunData.gunType;
    GunController* controller = MakeGun<GunController>(gunData.gunPf.get(), gunData.gunType, "GunController");
    if (!controller) return;
    gunControler = controller;
    controller->OnInit(gunData, this);
    controller->transform().SetLocalPosition({0, 0, 0});
}

void Player::ClearGun() {
    GunController* controller = gunControler.get();
    if (!controller) return;
    // The flash tween is stopped before the gun is despawned, so it doesn't go on running on a
    // hidden gun.
    if (controller->gunShoot) controller->gunShoot->Clear();
    if (PoolManager* pools = PoolManager::Instance(world())) pools->DespawnObject(&controller->transform());
    if (AudioManager* audio = AudioManager::Instance(world())) audio->StopSound();
}

void Player::SetGun(const GunMachineData& gunData) {
    if (GunControllerMachine* old = gunControllerMachine.get()) {
        // This must come before Destroy, while the controller still exists to return them.
        old->Clear();  // its casings in flight go back to the pool first
        world().Destroy(&old->gameObject());
    }
    gunControllerMachine.Reset();
    gunType = gunData.gunType;
    GunControllerMachine* controller =
        MakeGun<GunControllerMachine>(gunData.gunPf.get(), gunData.gunType, "GunControllerMachine");
    if (!controller) return;
    gunControllerMachine = controller;
    controller->transform().SetLocalPosition({0, 0, 0});
    controller->OnInit(gunData, this);
}

void Player::ClearGunmAchine() {
    GunControllerMachine* controller = gunControllerMachine.get();
    if (!controller) return;
    // Casings are returned before the gun itself is despawned, the same order as in SetGun.
    controller->Clear();
    if (PoolManager* pools = PoolManager::Instance(world())) pools->DespawnObject(&controller->transform());
    if (AudioManager* audio = AudioManager::Instance(world())) audio->StopSound();
}

void Player::ZoomOut() {
    Tween::MoveY(transform(), 0.05f, 1.0f);
}

void Player::ZoomIn() {
    Tween::MoveY(transform(), 0.0f, 1.0f);
}

void Player::EventShake() {
    // A cleared gun is still referenced, so the active check is what keeps a shake from firing it
    // while hidden.
    if (GunController* controller = gunControler.get();
        controller && controller->gameObject().activeInHierarchy())
        controller->Shake();
    if (GunControllerMachine* machine = gunControllerMachine.get();
        machine && machine->gameObject().activeInHierarchy())
        machine->Shake();
}

}  // namespace brasslyn
