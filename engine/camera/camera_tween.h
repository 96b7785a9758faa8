#pragma once
// Tween shortcut for the camera's zoom.
#include "engine/camera/camera.h"
#include "engine/motion/tween.h"

namespace brasslyn::Tween {

inline TweenHandle OrthoSize(Camera& camera, float size, float duration) {
    Camera* c = &camera;
    return To(
        camera, [c] { return c->orthographicSize(); }, [c](float v) { c->SetOrthographicSize(v); }, size,
        duration);
}

}  // namespace brasslyn::Tween
