#pragma once
#include <optional>

#include "engine/core/math.h"

namespace brasslyn {

class GameObject;

// The world-space centre of the object's first enabled collider, or nothing.
std::optional<Vec3> ColliderCentre(GameObject& object);

}  // namespace brasslyn
