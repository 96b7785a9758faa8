#include "engine/core/class_registry.h"

#include "engine/core/component.h"

namespace brasslyn {

ClassRegistry& ClassRegistry::Get() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Add(ClassInfo* info) {
    classes_.push_back(info);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    for (ClassInfo* c : classes_)
        if (c->name == name) return c;
    return nullptr;
}

const ClassInfo& Component::StaticClass() {
    static ClassInfo* info = [] {
        auto* i = new ClassInfo{"Component", nullptr};
        i->type = &typeid(Component);
        i->hasStart = i->hasUpdate = i->hasLateUpdate = false;
        ClassRegistry::Get().Add(i);
        return i;
    }();
    return *info;
}

}  // namespace brasslyn
