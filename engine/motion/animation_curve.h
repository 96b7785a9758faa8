#pragma once
// An authored easing curve: keyframes (time, value, in and out slopes) joined by cubic Hermite
// segments, as an editor's curve field stores them. Written in JSON as an array of keys, each
// [time, value], [time, value, inTangent, outTangent] or {"time", "value", "inTangent", "outTangent"}.
#include <vector>

#include "engine/core/reflect.h"

namespace brasslyn {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    // Slopes of zero at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);

    // The value at time; before the first key and after the last the end values hold. An empty curve
    // reads 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::vector<Keyframe>& keys() { return keys_; }
    bool empty() const { return keys_.empty(); }
    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
    static constexpr bool kDefined = true;
    static void Read(const Json& j, AnimationCurve& out, LoadContext& ctx, const std::string& path);
    static void Write(OrderedJson& j, const AnimationCurve& value, WriteContext& ctx);
};

}  // namespace brasslyn
