/*
 * Turns an object's first enabled collider into a 3D point, with x and y from the shape's centre
 * and z from the object's transform, since colliders are flat.
 */
#include "engine/physics/collider_locate.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace brasslyn {

std::optional<Vec3> ColliderCentre(GameObject& object) {
    for (auto& c : object.components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->enabled()) {
            Vec2 centre = collider->WorldCentre();
            return Vec3{centre.x, centre.y, object.transform().position().z};
        }
    return std::nullopt;
}

}  // namespace brasslyn
