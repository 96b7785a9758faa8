#include "engine/camera/camera.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {

BRASSLYN_REGISTER(Camera)

Camera* Camera::main(World& world) {
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    const Input& in = const_cast<World&>(world()).input();
    return in.screenHeight() > 0 ? static_cast<float>(in.screenWidth()) / in.screenHeight() : 16.0f / 9.0f;
}

float Camera::PixelsPerUnit() const {
    const Input& in = const_cast<World&>(world()).input();
    return in.screenHeight() / (2.0f * orthographicSize);
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(w.x - c.x + halfW) / (2 * halfW), (w.y - c.y + halfH) / (2 * halfH), w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW + v.x * 2 * halfW, c.y - halfH + v.y * 2 * halfH, c.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    const Input& in = const_cast<World&>(world()).input();
    Vec3 v = WorldToViewportPoint(w);
    return {v.x * in.screenWidth(), v.y * in.screenHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    const Input& in = const_cast<World&>(world()).input();
    return ViewportToWorldPoint({s.x / in.screenWidth(), s.y / in.screenHeight(), s.z});
}

}  // namespace brasslyn
