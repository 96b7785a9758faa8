#pragma once
// Include in the .cpp that uses BRASSLYN_REGISTER.
#include <type_traits>

#include "engine/content/data_asset.h"
#include "engine/core/class_registry.h"
#include "engine/core/component.h"

namespace brasslyn::detail {

// True when T takes the handler from Component itself (nothing between declares it). A handler
// declared out of reach (private) reads as overridden, which only costs a visit.
template <class T>
concept KeepsComponentStart = std::is_same_v<decltype(&T::Start), void (Component::*)()>;
template <class T>
concept KeepsComponentUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept KeepsComponentLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

template <class T>
ClassInfo* MakeClassInfo(const char* name, const ClassInfo* base) {
    auto* info = new ClassInfo{name, base};
    if constexpr (std::is_base_of_v<Component, T>) {
        info->type = &typeid(T);
        info->hasStart = !KeepsComponentStart<T>;
        info->hasUpdate = !KeepsComponentUpdate<T>;
        info->hasLateUpdate = !KeepsComponentLateUpdate<T>;
    }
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
