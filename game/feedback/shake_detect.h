#pragma once
// Shake-to-fire on the handgun screen: a jolt that departs from the low-pass filtered
// acceleration by the threshold fires the gun on screen, at most once per maxDelayShoot seconds.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace brasslyn {

// The world's shake-to-fire signal: ShakeDetect invokes it, the Player (its gun) listens, so the
// detector knows nothing of guns. One per world: World::Service<ShakeEvents>().
struct ShakeEvents {
    Event<> shaken;
};

class ShakeDetect : public Component {
    BRASSLYN_CLASS(ShakeDetect, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("accelerometerUpdateInterval", accelerometerUpdateInterval);
        v("lowPassKernelWidthInSeconds", lowPassKernelWidthInSeconds);
        v("shakeDetectionThreshold", shakeDetectionThreshold);
        v("maxDelayShoot", maxDelayShoot);
    }
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1.0f;
    float shakeDetectionThreshold = 2.0f;  // in g; squared when the detector starts
    float lowPassFilterFactor = 0;
    Vec3 lowPassValue;
    float delayShootTime = 0.2f;
    float maxDelayShoot = 0;
    std::function<void()> OnShakeCallback;

    void SetAction(std::function<void()> onFire) { OnShakeCallback = std::move(onFire); }
    void Start() override;
    void Update() override;
};

}  // namespace brasslyn
