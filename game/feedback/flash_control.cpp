/*
 * Asks for camera permission at the start, takes whatever device is available then, and sets the
 * torch from isFlash both there and on each Flash().
 */
#include "game/feedback/flash_control.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(FlashControl)

void FlashControl::Start() {
    CameraTorch* camera = Platform(world()).camera;
    if (!camera) return;
    Debug::Log("Camera permission status is {}", EnumName(camera->PermissionStatus()));
    camera->RequestPermission([](CameraPermission) {});
    // Taken at once: empty until permission has been granted.
    device = camera->CurrentDevice();
    ApplyTorch();
}

void FlashControl::Flash() {
    isFlash = !isFlash;
    ApplyTorch();
}

void FlashControl::ApplyTorch() {
    CameraTorch* camera = Platform(world()).camera;
    // With no camera service or no device the torch is left alone, though Flash() has already
    // flipped isFlash.
    if (camera && device) camera->SetTorch(*device, isFlash);
}

}  // namespace brasslyn
