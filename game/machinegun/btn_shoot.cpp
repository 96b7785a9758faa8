/*
 * Turns raw pointer input into presses of this button and calls RapidFire on the player's machine
 * gun while one is held. pointerOn_ records that the press began here, and isSelected that it is
 * firing; a press on the disabled button sets only the first. SetEnable, driven by fireEnabled,
 * can end the firing in the middle of a press.
 */
#include <nlohmann/json.hpp>

#include "game/machinegun/btn_shoot.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/base/gun_events.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/player.h"

namespace brasslyn {

BRASSLYN_REGISTER(BtnShoot)

void BtnShoot::OnEnable() {
    // The id is kept because OnDisable needs it to remove the listener, whose lambda captures this
    // button.
    fireListener_.id = world().Service<GunEvents>().fireEnabled.AddListener([this](bool b) { SetEnable(b); });
}

void BtnShoot::OnDisable() {
    if (fireListener_.id) world().Service<GunEvents>().fireEnabled.RemoveListener(fireListener_.id);
    fireListener_.id = 0;
    // Both flags are cleared so that a button disabled during a press does not come back still
    // firing.
    pointerOn_ = false;
    isSelected = false;
}

void BtnShoot::Start() {
    player = world().FindObjectOfType<Player>();  // the scene's player (one a scene)
}

void BtnShoot::Update() {
    // The pointer events this button receives: down on it (it is the topmost UI graphic there),
    // and the up that ends that press wherever the finger is.
    Input& input = world().input();
    if (input.pointerDown()) {
        GameObject* hit = UiSystem::Of(world()).HitTest(input.pointerPosition());
        // The topmost graphic may be one nested under the button, so the test goes by ancestry.
        if (hit && hit->transform().IsChildOf(transform())) {
            pointerOn_ = true;
            OnPointerDown();
        }
    } else if (input.pointerUp() && pointerOn_) {
        pointerOn_ = false;
        OnPointerUp();
    }
    // OnPointerDown has already run above, so the first shot is asked for in the frame of the
    // press.
    if (!isSelected) return;
    if (Player* p = player.get())
        if (GunControllerMachine* gun = p->gunControllerMachine.get()) gun->RapidFire();
}

void BtnShoot::OnPointerDown() {
    if (!isEnable) {
        if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::Empty);
        return;
    }
    world().Service<GunEvents>().fireHeld.Invoke();
    isSelected = true;
    if (Image* image = imgUi.get()) image->tint = selectedColor;
}

void BtnShoot::OnPointerUp() {
    // SetEnable has already cleared isSelected, and returning here keeps the disabled tint.
    if (!isEnable) return;
    isSelected = false;
    if (Image* image = imgUi.get()) image->tint = Color::White();
}

void BtnShoot::SetEnable(bool b) {
    isEnable = b;
    // Disabling ends a held press, and enabling does not resume it: the finger has to press again.
    isSelected = isSelected && b;
    if (Image* image = imgUi.get()) image->tint = b ? Color::White() : disableColor;
    world().trace().Emit("fireButton", [&](auto& j) { j["enabled"] = b; });
}

}  // namespace brasslyn
