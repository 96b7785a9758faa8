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

void BGFit::Fit() {
    transform().SetLocalScale({ScreenSize::GetScreenToWorldWidth(world()) / offsetWidth,
                               ScreenSize::GetScreenToWorldHeight(world()) / offsetHeight, 1});
}

namespace {
Vec3 TopRight(World& world) {
    Camera* cam = Camera::main(world);
    return cam ? cam->ViewportToWorldPoint({1, 1, 0}) : Vec3{};
}
}  // namespace

float ScreenSize::GetScreenToWorldWidth(World& world) {
    return 2 * TopRight(world).x;
}
float ScreenSize::GetScreenToWorldHeight(World& world) {
    return 2 * TopRight(world).y;
}

}  // namespace brasslyn
