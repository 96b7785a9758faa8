#pragma once
// Where the scenario runner touches an object: a UI element at the centre of its rectangle, a world
// object at the centre of its collider (else its position), in screen pixels with y up.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace brasslyn {

class World;
class GameObject;

std::optional<Vec2> LocateOnScreen(World& world, GameObject& object);
// The button or toggle whose authored listener calls Class.Method, or nullptr.
GameObject* FindHandlerControl(World& world, const std::string& className, const std::string& method);

}  // namespace brasslyn
