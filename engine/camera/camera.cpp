/*
 * Maps between world, viewport and screen points for an orthographic view, and finds a world's
 * main camera. OnEnable and OnDisable maintain a per-world list that main searches in order. The
 * point conversions share EffectiveHalfHeight and aspect, both fed by the input layer's screen
 * size; the screen versions go through the viewport ones. Enabling, disabling and resizing call
 * NoteViewChanged.
 */
#include "engine/camera/camera.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {

BRASSLYN_REGISTER(Camera)

namespace {
// The enabled cameras of a world in the order they were enabled: finding the main camera every
// frame walks this short list instead of every component.
struct EnabledCameras {
    std::vector<Camera*> list;
};
}  // namespace

void Camera::OnEnable() {
    auto& cams = world().Service<EnabledCameras>().list;
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
    world().input().NoteViewChanged();  // it may be the main camera now
}

void Camera::OnDisable() {
    std::erase(world().Service<EnabledCameras>().list, this);
    world().input().NoteViewChanged();
}

void Camera::SetOrthographicSize(float size) {
    if (size == orthographicSize_) return;
    orthographicSize_ = size;
    // The size may be set before the camera has a world, and then there is nobody to tell.
    if (worldPtr()) world().input().NoteViewChanged();
}

Camera* Camera::main(World& world) {
    for (Camera* c : world.Service<EnabledCameras>().list)
        if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && c->gameObject().CompareTag("MainCamera"))
            return c;
    return nullptr;
}

float Camera::aspect() const {
    const Input& in = world().input();
    // Without a screen height, 16:9 stands in and the division by zero is avoided.
    return in.screenHeight() > 0 ? static_cast<float>(in.screenWidth()) / in.screenHeight() : 16.0f / 9.0f;
}

float Camera::EffectiveHalfHeight(float a) const {
    if (referenceAspect <= 0 || a <= 0 || a >= referenceAspect) return orthographicSize_;
    // Size 5 with reference 1.6 on a screen of aspect 0.8 gives 10, so the width stays 16 units.
    return orthographicSize_ * (referenceAspect / a);
}

float Camera::PixelsPerUnit() const {
    return world().input().screenHeight() / (2.0f * EffectiveHalfHeight());
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float halfH = EffectiveHalfHeight(), halfW = halfH * aspect();
    // The camera's own position maps to 0.5, 0.5; z becomes the distance along z from the camera.
    return {(w.x - c.x + halfW) / (2 * halfW), (w.y - c.y + halfH) / (2 * halfH), w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    float halfH = EffectiveHalfHeight(), halfW = halfH * aspect();
    return {c.x - halfW + v.x * 2 * halfW, c.y - halfH + v.y * 2 * halfH, c.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    const Input& in = world().input();
    Vec3 v = WorldToViewportPoint(w);
    return {v.x * in.screenWidth(), v.y * in.screenHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    const Input& in = world().input();
    return ViewportToWorldPoint({s.x / in.screenWidth(), s.y / in.screenHeight(), s.z});
}

}  // namespace brasslyn
