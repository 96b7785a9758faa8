#include "engine/physics/collider_locate.h"

namespace brasslyn {

// Placeholder until colliders land: no object has one.
std::optional<Vec3> ColliderCentre(GameObject&) {
    return std::nullopt;
}

}  // namespace brasslyn
