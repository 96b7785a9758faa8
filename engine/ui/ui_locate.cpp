#include "engine/ui/ui_locate.h"

namespace brasslyn {

// Placeholder until the UI layer lands: nothing is UI.
std::optional<Vec2> LocateUiElement(World&, GameObject&) {
    return std::nullopt;
}
GameObject* FindUiHandlerControl(World&, const std::string&, const std::string&) {
    return nullptr;
}

}  // namespace brasslyn
