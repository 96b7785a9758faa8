/*
 * Keeps class records both in registration order and in an array sorted by name for binary search,
 * and registers Component, the root with no base, on the first call to its StaticClass.
 */
#include "engine/core/class_registry.h"

#include <algorithm>

#include "engine/core/component.h"

namespace brasslyn {

ClassRegistry& ClassRegistry::Get() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Add(ClassInfo* info) {
    classes_.push_back(info);
    std::string_view name = info->name;
    // upper_bound puts a duplicate name after the earlier ones, so Find, using lower_bound,
    // returns the one registered first.
    auto at = std::upper_bound(byName_.begin(), byName_.end(), name,
                               [](std::string_view n, const ByName& e) { return n < e.name; });
    // The stored view points into info->name, so the record must stay alive.
    byName_.insert(at, {name, info});
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto at = std::lower_bound(byName_.begin(), byName_.end(), name,
                               [](const ByName& e, std::string_view n) { return e.name < n; });
    return at != byName_.end() && at->name == name ? at->info : nullptr;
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
