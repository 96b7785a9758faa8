#pragma once
// Include in the .cpp that uses BRASSLYN_REGISTER.
#include <type_traits>

#include "engine/content/data_asset.h"
#include "engine/core/class_registry.h"
#include "engine/core/component.h"

namespace brasslyn::detail {

template <class T>
ClassInfo* MakeClassInfo(const char* name, const ClassInfo* base) {
    auto* info = new ClassInfo{name, base};
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
        info->createComponent = []() -> Component* { return new T(); };
        info->cloneComponent = [](const Component& c) -> Component* {
            return new T(static_cast<const T&>(c));
        };
    } else if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T>) {
        info->createAsset = []() -> DataAsset* { return new T(); };
    }
    ClassRegistry::Get().Add(info);
    return info;
}

}  // namespace brasslyn::detail
