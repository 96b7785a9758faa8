/*
 * Sets the frame rate and derives background scale and world size from the main camera's top right
 * corner. Doubling the corner gives the full view only for a camera centred on the origin; without
 * a main camera it is zero.
 */
#include "game/base/screen_fit.h"

#include "engine/camera/camera.h"
#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {

BRASSLYN_REGISTER(LitmitFps)
BRASSLYN_REGISTER(BGFit)

void LitmitFps::Start() {
    world().time().vSyncCount = 0;
    world().time().targetFrameRate = 60;
}

namespace {
Vec3 TopRight(World& world) {
    Camera* cam = Camera::main(world);
    return cam ? cam->ViewportToWorldPoint({1, 1, 0}) : Vec3{};
}
}  // namespace

// One look at the camera, and a write only on a change.
void BGFit::Fit() {
    Vec3 corner = TopRight(world());
    // A corner at (3, 6) with the default 2 x 4 art gives a scale of 3 both ways.
    Vec3 scale{2 * corner.x / offsetWidth, 2 * corner.y / offsetHeight, 1};
    Transform& t = transform();
    Vec3 now = t.localScale();
    if (now.x != scale.x || now.y != scale.y || now.z != scale.z) t.SetLocalScale(scale);
}

float ScreenSize::GetScreenToWorldWidth(World& world) {
    return 2 * TopRight(world).x;
}
float ScreenSize::GetScreenToWorldHeight(World& world) {
    return 2 * TopRight(world).y;
}

}  // namespace brasslyn
