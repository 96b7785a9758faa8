#pragma once
// Game time. Kept as integer microseconds so that "wait 0.1 s" at a fixed 1/60 s step ends after
// exactly 6 frames; the float views are derived.
#include <cstdint>

namespace brasslyn {

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kFixedStepMicros = 16'667;  // the headless step, 1/60 s rounded up

inline int64_t SecondsToMicros(double seconds) {
    return static_cast<int64_t>(seconds * kMicrosPerSecond + (seconds >= 0 ? 0.5 : -0.5));
}
inline double MicrosToSeconds(int64_t micros) {
    return static_cast<double>(micros) / kMicrosPerSecond;
}

struct Time {
    int64_t timeMicros = 0;          // scaled time since the world started
    int64_t unscaledTimeMicros = 0;  // real time since the world started
    int64_t deltaMicros = 0;
    int64_t unscaledDeltaMicros = 0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    int vSyncCount = 1;

    float time() const { return static_cast<float>(MicrosToSeconds(timeMicros)); }
    float unscaledTime() const { return static_cast<float>(MicrosToSeconds(unscaledTimeMicros)); }
    float deltaTime() const { return static_cast<float>(MicrosToSeconds(deltaMicros)); }
    float unscaledDeltaTime() const { return static_cast<float>(MicrosToSeconds(unscaledDeltaMicros)); }
};

}  // namespace brasslyn
