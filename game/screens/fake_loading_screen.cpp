/*
 * Shows a loading picture for a fixed time, kShowSeconds, with no real work behind it; isRotate
 * lets Update turn the icon until the delayed call hides the object.
 */
#include "game/screens/fake_loading_screen.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"

namespace brasslyn {

BRASSLYN_REGISTER(FakeLoadingScreen)

void FakeLoadingScreen::OnShow() {
    gameObject().SetActive(true);
    isRotate = true;
    Tween::DelayedCall(
        *this, kShowSeconds,
        [this] {
            gameObject().SetActive(false);
            isRotate = false;
            if (Transform* icon = loadingIcon.get()) Tween::Kill(*icon);
        },
        true);
}

void FakeLoadingScreen::Update() {
    if (!isRotate) return;
    Transform* icon = loadingIcon.get();
    if (!icon) return;
    Vec3 euler = icon->localEulerAngles();
    // Scaled by frame time to keep the speed steady: at 360, a frame of 1/60 s turns the icon by 6
    // degrees.
    euler.z -= rotateSpeed * world().time().deltaTime();
    icon->SetLocalEulerAngles(euler);
}

}  // namespace brasslyn
