/*
 * Scales each frame of samples by one shared gain, so the balance between channels holds. Both
 * Process versions find the frame's peak and pass it to Step, which carries the gain from frame to
 * frame and from call to call.
 */
#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace brasslyn {

MasterLimiter::MasterLimiter(int sampleRate, float releaseSeconds) {
    // At 48000 Hz and 0.08 s this is 3840 frames, in which a quiet signal closes about 63% of the
    // gap to unity.
    float frames = std::max(1.0f, releaseSeconds * static_cast<float>(std::max(1, sampleRate)));
    release_ = 1.0f - std::exp(-1.0f / frames);
}

float MasterLimiter::Step(float peak) {
    float target = peak * gain_ > kCeiling ? kCeiling / peak : 1.0f;
    if (target < gain_)
        gain_ = target;  // instant attack: this frame already stays under the ceiling
    else
        gain_ += (std::min(1.0f, target) - gain_) * release_;
    // The release step may have lifted the gain too far: at a steady peak of 2 it creeps above
    // 0.445 and is pulled back here.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    return gain_;
}

void MasterLimiter::Process(std::span<float> interleaved, int channels) {
    if (channels <= 0) return;
    for (size_t i = 0; i + static_cast<size_t>(channels) <= interleaved.size();
         i += static_cast<size_t>(channels)) {
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(interleaved[i + c]));
        float g = Step(peak);
        for (int c = 0; c < channels; ++c) interleaved[i + c] *= g;
    }
}

void MasterLimiter::Process(std::span<int16_t> interleaved, int channels) {
    if (channels <= 0) return;
    constexpr float kScale = 32768.0f;
    for (size_t i = 0; i + static_cast<size_t>(channels) <= interleaved.size();
         i += static_cast<size_t>(channels)) {
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(interleaved[i + c] / kScale));
        float g = Step(peak);
        for (int c = 0; c < channels; ++c)
            interleaved[i + c] = static_cast<int16_t>(std::lround(interleaved[i + c] * g));
    }
}

}  // namespace brasslyn
