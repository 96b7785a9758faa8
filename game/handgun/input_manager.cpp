/*
 * Turns pointer and controller input into press, drag and release calls on gun parts. The two
 * sources keep separate references, gunElement for the finger and pulledTrigger_ for the
 * controller, so each releases only what it pressed. Update serves the controller first, then the
 * pointer.
 */
#include "game/handgun/input_manager.h"

#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_trigger.h"
#include "game/handgun/player.h"

namespace brasslyn {

BRASSLYN_REGISTER(InputManager)

void InputManager::Start() {
    cam = Camera::main(world());
}

void InputManager::Update() {
    // Comes before the pointer code, whose early return over the UI would otherwise skip the
    // controller for that frame.
    UpdateAnalogTrigger();
    Input& input = world().input();
    if (input.pointerDown()) {
        // Leaves isDown false, so a touch that began on the UI never drags a gun part.
        if (input.IsPointerOverUi()) return;
        isDown = true;
        if (!cam) cam = Camera::main(world());
        if (Camera* camera = cam.get()) {
            Vec2 screen = input.pointerPosition();
            Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            if (RaycastHit2D hit = world().physics().Raycast({p.x, p.y})) {
                gunElement = hit.collider->gameObject().GetComponent<GunElement>();
                if (GunElement* element = gunElement.get()) element->OnPress();
            }
        }
        mousePos = input.pointerPosition();
        // A held part needs a drag step even in frames without a pointer edge, so the wider gate
        // stays on until release.
        UpdateOnlyOn(kGateHolding);
    } else if (input.pointerUp()) {
        isDown = false;
        UpdateOnlyOn(kGateFree);
        if (GunElement* element = gunElement.get()) {
            // Cleared before the call, so anything OnRelease sets off already finds no part held.
            gunElement.Reset();
            element->OnRelease();
        }
    } else if (isDown) {
        Vec2 p = input.pointerPosition();
        // The step is measured from the previous frame, not from the press: x going 100, 104, 110
        // gives 4, then 6.
        if (GunElement* element = gunElement.get()) element->OnDrag(p - mousePos);
        mousePos = p;
    }
}

void InputManager::OnDisable() {
    // Once disabled, Update can't see the trigger come up, so a pulled part is let go here.
    ReleaseAnalogTrigger();
}

void InputManager::UpdateAnalogTrigger() {
    Input& input = world().input();
    if (input.triggerUp()) {
        ReleaseAnalogTrigger();
    } else if (input.triggerDown()) {
        Player* player = world().FindObjectOfType<Player>();  // the scene's player (one a scene)
        GunController* gun = player ? player->gunControler.get() : nullptr;
        if (!gun || !gun->gameObject().activeInHierarchy()) return;
        for (const Ref<GunElement>& part : gun->gunElementList) {
            // The cast also yields null for an empty reference, so missing parts are skipped.
            if (!dynamic_cast<GunTrigger*>(part.get())) continue;
            if (part == gunElement) return;  // a finger already holds it
            pulledTrigger_ = part;
            part->OnPress();
            return;
        }
    } else if (GunElement* part = pulledTrigger_.get()) {
        part->OnDrag({});
    }
}

void InputManager::ReleaseAnalogTrigger() {
    if (GunElement* part = pulledTrigger_.get()) {
        pulledTrigger_.Reset();
        part->OnRelease();
    }
}

}  // namespace brasslyn
