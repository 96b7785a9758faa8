#pragma once
// The master bus's protection against clipping. Every voice is mixed kHeadroom below full scale;
// whatever still goes over the ceiling when many tails overlap (automatic fire) is caught by a peak
// limiter with an instant attack and a short release, so the output never exceeds the ceiling and
// each new onset stays audible. Processing is in place and allocates nothing.
#include <cstdint>
#include <span>

namespace brasslyn {

class MasterLimiter {
  public:
    static constexpr float kHeadroom = 0.5f;  // the gain on every voice (-6 dB)
    static constexpr float kCeiling = 0.89f;  // -1 dBFS

    explicit MasterLimiter(int sampleRate, float releaseSeconds = 0.08f);

    // Interleaved samples in [-1, 1] (any channel count), limited in place.
    void Process(std::span<float> interleaved, int channels);
    // The same for the mixer's signed 16-bit stream.
    void Process(std::span<int16_t> interleaved, int channels);

    float gain() const { return gain_; }

  private:
    float Step(float peak);
    float gain_ = 1.0f;
    float release_;  // per-frame approach towards unity gain
};

}  // namespace brasslyn
