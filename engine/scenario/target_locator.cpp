/*
 * Turns an object into the screen point to touch: its UI position if it has one, else its collider
 * centre or position, projected through the main camera or a default view.
 */
#include "engine/scenario/target_locator.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_locate.h"
#include "engine/ui/ui_locate.h"

namespace brasslyn {

std::optional<Vec2> LocateOnScreen(World& world, GameObject& object) {
    if (auto ui = LocateUiElement(world, object)) return ui;
    Vec3 p = ColliderCentre(object).value_or(object.transform().position());
    if (Camera* cam = Camera::main(world)) return cam->WorldToScreenPoint(p).xy();
    // No camera: the default view, 10 units tall and centred on the origin.
    const Input& in = world.input();
    // The height sets the scale for both axes: at 1080 pixels a unit is 108, so x = 2 lands 216
    // right of the centre.
    float pixelsPerUnit = in.screenHeight() / 10.0f;
    return Vec2{in.screenWidth() * 0.5f + p.x * pixelsPerUnit,
                in.screenHeight() * 0.5f + p.y * pixelsPerUnit};
}

GameObject* FindHandlerControl(World& world, const std::string& className, const std::string& method) {
    return FindUiHandlerControl(world, className, method);
}

}  // namespace brasslyn
