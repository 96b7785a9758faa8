/*
 * Turns the analog trigger, the pointer and the accelerometer into gun actions each frame. A press
 * looks for a gun part under the pointer; that part then gets the drag steps and the release, even
 * if the pointer has left it. The analog trigger works the on-screen fire button, and a shake
 * fires through the player's gun at its fire rate. Start() has to run first, as it prepares the
 * shake threshold and filter.
 */
#include "game/machinegun/input_manager_machine.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/handgun/player.h"
#include "game/machinegun/btn_shoot.h"

namespace brasslyn {

BRASSLYN_REGISTER(InputManagerMachine)

void InputManagerMachine::Start() {
    cam = Camera::main(world());
    player = world().FindObjectOfType<Player>();  // the scene's player (one a scene)
    // Squared once so that CheckTilt() can compare squared lengths without a root: 2 becomes 4. A
    // second run would square it again.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    // Starting from the current reading keeps gravity from passing for a shake in the first
    // frames.
    lowPassValue = world().input().acceleration();
    started_ = true;
}

void InputManagerMachine::Update() {
    UpdateAnalogTrigger();
    Input& input = world().input();
    if (input.pointerDown()) {
        if (!input.IsPointerOverUi()) OnPress();
    } else if (input.pointerUp()) {
        OnRelease();
    } else if (isDown) {
        OnDrag();
    }
    CheckTilt();
}

void InputManagerMachine::OnDisable() {
    // A disabled component gets no more updates, so a trigger still pulled would leave the button
    // down.
    ReleaseAnalogTrigger();
}

void InputManagerMachine::UpdateAnalogTrigger() {
    Input& input = world().input();
    if (input.triggerUp()) {
        ReleaseAnalogTrigger();
    } else if (input.triggerDown()) {
        BtnShoot* button = world().FindObjectOfType<BtnShoot>();
        if (!button || !button->gameObject().activeInHierarchy()) return;
        // Remembered so that the release reaches the same button that was pressed.
        pulledButton_ = button;
        button->OnPointerDown();
    }
}

void InputManagerMachine::ReleaseAnalogTrigger() {
    if (BtnShoot* button = pulledButton_.get()) {
        // Cleared before the call, so a nested release finds nothing left to do.
        pulledButton_.Reset();
        button->OnPointerUp();
    }
}

void InputManagerMachine::OnPress() {
    Input& input = world().input();
    isDown = true;
    if (!cam) cam = Camera::main(world());
    if (Camera* camera = cam.get()) {
        Vec2 screen = input.pointerPosition();
        Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (RaycastHit2D hit = world().physics().Raycast({p.x, p.y})) {
            if (auto* part = hit.collider->gameObject().GetComponent<GunElementMachine>()) {
                gunElement = part;
                part->OnPress();
            }
        }
    }
    // The first drag step is measured from here, not from where the pointer was before the press.
    mousePos = input.pointerPosition();
}

void InputManagerMachine::OnRelease() {
    isDown = false;
    if (GunElementMachine* part = gunElement.get()) {
        gunElement.Reset();
        part->OnRelease();
    }
}

void InputManagerMachine::OnDrag() {
    Vec2 p = world().input().pointerPosition();
    if (GunElementMachine* part = gunElement.get()) part->OnDrag(p - mousePos);
    mousePos = p;
}

void InputManagerMachine::CheckTilt() {
    Vec3 a = world().input().acceleration();
    float t = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    // With a factor of 0.02 the average moves 2% of the way to each new reading. Slow tilting is
    // absorbed by it, and a quick jerk remains in the difference below.
    lowPassValue = lowPassValue + (a - lowPassValue) * t;
    Vec3 d = a - lowPassValue;
    if (d.x * d.x + d.y * d.y + d.z * d.z < shakeDetectionThreshold) return;
    Player* p = player.get();
    if (!p || !p->isShake) return;
    if (GunControllerMachine* gun = p->gunControllerMachine.get()) gun->RapidFire();
}

}  // namespace brasslyn
