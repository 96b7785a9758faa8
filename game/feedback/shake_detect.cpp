/*
 * Follows the acceleration with a low-pass filter and treats a large enough gap between the raw
 * and filtered values as a shake, signalled through ShakeEvents and the optional callback once the
 * delay has run out.
 */
#include "game/feedback/shake_detect.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {

BRASSLYN_REGISTER(ShakeDetect)

void ShakeDetect::Start() {
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    lowPassValue = world().input().acceleration();
    delayShootTime = maxDelayShoot;
}

void ShakeDetect::Update() {
    Vec3 a = world().input().acceleration();
    float k = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    lowPassValue = lowPassValue + (a - lowPassValue) * k;
    Vec3 d = a - lowPassValue;
    // Both sides are squared, which saves a root: a threshold of 2 became 4 in Start, so a gap of
    // length 2 just counts.
    if (Vec3::Dot(d, d) >= shakeDetectionThreshold) {
        Debug::Log("Shake event detected at time {}", world().time().time());
        if (delayShootTime <= 0) {
            world().Service<ShakeEvents>().shaken.Invoke();
            if (OnShakeCallback) OnShakeCallback();
            delayShootTime = maxDelayShoot;
        }
    }
    delayShootTime -= world().time().deltaTime();
}

}  // namespace brasslyn
