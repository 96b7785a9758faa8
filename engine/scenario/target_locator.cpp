#include "engine/scenario/target_locator.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {

std::optional<Vec2> LocateOnScreen(World& world, GameObject& object) {
    // Without a camera component: the default view, 10 units tall and centred on the origin.
    const Input& in = world.input();
    float pixelsPerUnit = in.screenHeight() / 10.0f;
    Vec3 p = object.transform().position();
    return Vec2{in.screenWidth() * 0.5f + p.x * pixelsPerUnit,
                in.screenHeight() * 0.5f + p.y * pixelsPerUnit};
}

GameObject* FindHandlerControl(World&, const std::string&, const std::string&) {
    return nullptr;
}

}  // namespace brasslyn
