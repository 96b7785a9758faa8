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
    transform().SetLocalScale({ScreenSize::GetScreenToWorldWidth() / offsetWidth,
                               ScreenSize::GetScreenToWorldHeight() / offsetHeight, 1});
}

namespace {
Vec3 TopRight() {
    World* w = World::Current();
    Camera* cam = w ? Camera::main(*w) : nullptr;
    return cam ? cam->ViewportToWorldPoint({1, 1, 0}) : Vec3{};
}
}  // namespace

float ScreenSize::GetScreenToWorldWidth() {
    return 2 * TopRight().x;
}
float ScreenSize::GetScreenToWorldHeight() {
    return 2 * TopRight().y;
}

}  // namespace brasslyn
