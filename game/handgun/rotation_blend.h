#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace brasslyn {

// The normalised linear blend of two rotations, weight clamped to [0, 1], taking the short way.
inline Quat BlendRotation(Quat a, Quat b, float weight) {
    float t = std::clamp(weight, 0.0f, 1.0f);
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (len <= 0) return b;
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace brasslyn
