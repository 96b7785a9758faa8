/*
 * Keeps the cached active state of an object tree up to date, and creates and looks up components.
 * Flag changes flow downwards from parent to child, and the world is told only once the whole
 * subtree holds its new values.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace brasslyn {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // A child switched on under an inactive parent is false before and after, so the world hears
    // nothing.
    if (worldPtr() && !isTemplate_ && wasActive != activeInHierarchy()) world().OnActiveChanged(*this);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_ ? transform_->parent() : nullptr;
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (!transform_) return;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

Scene* GameObject::scene() const {
    return transform_->root()->gameObject().scene_;
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
    if (!worldPtr()) return nullptr;
    Component* c = world().NewComponent(*this, cls);
    if (c && !isTemplate_) world().ActivateComponent(*c);
    return c;
}

Component* GameObject::GetComponentOfClass(const ClassInfo& cls, bool exact) const {
    for (auto& c : components_) {
        if (exact ? &c->Class() == &cls : c->Class().IsA(cls)) return c.get();
    }
    return nullptr;
}

std::string GameObject::HierarchyPath() const {
    std::string path = name;
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace brasslyn
