#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace brasslyn {

class World;
class GameObject;

// The centre of a UI element's rectangle in screen pixels (y up), or nothing if object is not UI.
std::optional<Vec2> LocateUiElement(World& world, GameObject& object);
// The button or toggle whose authored listener calls Class.Method, or nullptr.
GameObject* FindUiHandlerControl(World& world, const std::string& className, const std::string& method);

}  // namespace brasslyn
