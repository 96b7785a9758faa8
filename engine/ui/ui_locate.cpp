/*
 * Finds where a UI element sits on screen, and which button or toggle has an authored listener for
 * a given class and method.
 */
#include "engine/ui/ui_locate.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace brasslyn {

std::optional<Vec2> LocateUiElement(World& world, GameObject& object) {
    auto* box = object.GetComponent<RectTransform>();
    if (!box) return std::nullopt;
    // Boxes are placed only in a layout pass, so one runs first; otherwise the centre could miss
    // changes made since the last pass.
    UiSystem::Of(world).Rebuild();
    return box->screenRect().Center();
}

namespace {

bool Calls(const std::vector<UiListener>& listeners, const std::string& className,
           const std::string& method) {
    for (const UiListener& l : listeners) {
        Component* target = l.target.get();
        if (!target || l.method != method) continue;
        // Climbs from the target's own class through its bases, so a base class name also matches
        // a derived component.
        for (const ClassInfo* c = &target->Class(); c; c = c->base)
            if (c->name == className) return true;
    }
    return false;
}

}  // namespace

GameObject* FindUiHandlerControl(World& world, const std::string& className, const std::string& method) {
    // The first match in the world's order wins.
    for (Selectable* s : world.FindObjectsOfType<Selectable>()) {
        if (auto* b = dynamic_cast<Button*>(s); b && Calls(b->onClick.authored, className, method))
            return &b->gameObject();
        if (auto* t = dynamic_cast<Toggle*>(s); t && Calls(t->onValueChanged.authored, className, method))
            return &t->gameObject();
    }
    return nullptr;
}

}  // namespace brasslyn
