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
        // A clone is a new instance with the Reflect fields of the original (references are
        // remapped afterwards by the caller); runtime state starts as a new instance's.
        info->cloneComponent = [](const Component& c) -> Component* {
            T* copy = new T();
            CopyReflectedFields(c, *copy);
            return copy;
        };
    } else if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T>) {
        info->createAsset = []() -> DataAsset* { return new T(); };
    }
    ClassRegistry::Get().Add(info);
    return info;
}

}  // namespace brasslyn::detail
