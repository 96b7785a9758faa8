#include "game/feedback/android_camera.h"

#include "engine/core/log.h"

namespace brasslyn {

namespace {
constexpr const char* kNotAvailable = "[CameraParametersAndroid] Camera not available";
}

void AndroidCamera::FL_Start() {
    // No camera class can be opened on the desktop.
    Active = false;
    Debug::Log(kNotAvailable);
}

void AndroidCamera::FL_Stop() {
    Active = false;
    Debug::Log(kNotAvailable);
}

void AndroidCamera::Release() {
    Active = false;
    Debug::Log(kNotAvailable);
}

}  // namespace brasslyn
