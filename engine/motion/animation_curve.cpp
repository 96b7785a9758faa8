/*
 * Evaluates keyframe curves and carries them to and from JSON. The lookup relies on keys in time
 * order: Read refuses an array that breaks it, while keys given to the constructor or changed
 * through keys() are taken as they are. Write emits the four-number form of a key, one of the
 * forms Read accepts, so a written curve can be loaded again.
 */
#include "engine/motion/animation_curve.h"

#include "engine/core/reflect_json.h"

#include <algorithm>

namespace brasslyn {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal end slopes make the cubic a straight line; two keys at one time have no slope to
    // divide out, so it is 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks leave a time between two keys, so next has a key before it. With keys at 0,
    // 1, 1 and 2, time 1 finds the key at 2 and starts from the second key at 1: a shared time
    // makes a step.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // The weights work on s in 0..1, so slopes per unit of time are multiplied by dt. Linear(0, 0,
    // 2, 4) at time 1 has s 0.5 and gives 0.5 - 0.5 + 2 = 2.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx,
                                      const std::string& path) {
    if (!j.is_array()) {
        ctx.Error(path, "expected an array of curve keys, found " + detail::JsonTypeName(j));
        return;
    }
    // Keys gather here and reach out only when all have passed, so an error halfway leaves the old
    // curve whole. An empty array is valid and gives an empty curve.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        std::string at = path + "/" + std::to_string(i);
        Keyframe key;
        bool ok = true;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            for (const Json& n : k) ok = ok && n.is_number();
            if (ok) {
                key.time = k[0].get<float>();
                key.value = k[1].get<float>();
                if (k.size() == 4) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
            }
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            auto num = [&](const char* name, float& f) {
                // A name left out keeps the key's default of 0, so an object may omit its
                // tangents.
                if (!k.contains(name)) return;
                if (k[name].is_number())
                    f = k[name].get<float>();
                else
                    ok = false;
            };
            num("time", key.time);
            num("value", key.value);
            num("inTangent", key.inTangent);
            num("outTangent", key.outTangent);
        } else {
            ok = false;
        }
        if (!ok) {
            ctx.Error(at,
                      "a curve key is [time, value], [time, value, inTangent, outTangent] or "
                      "{\"time\", \"value\", \"inTangent\", \"outTangent\"} with numbers");
            return;  // the field keeps its previous curve
        }
        // Equal times pass, since they make a step.
        if (!keys.empty() && key.time < keys.back().time) {
            ctx.Error(at, "curve keys must be in time order");
            return;
        }
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
}

void FieldCodec<AnimationCurve>::Write(OrderedJson& j, const AnimationCurve& value, WriteContext&) {
    j = OrderedJson::array();
    for (const Keyframe& k : value.keys())
        j.push_back(OrderedJson::array({k.time, k.value, k.inTangent, k.outTangent}));
}

}  // namespace brasslyn
