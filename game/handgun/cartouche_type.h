#pragma once
#include <utility>

#include "engine/core/reflect.h"

namespace brasslyn {

// Which casing art a gun ejects: the row of each casing's art table.
enum class CartoucheType : int {
    Normal = 0,
    Ez9 = 1,
};

template <>
struct EnumNames<CartoucheType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<CartoucheType, const char*> kTable[] = {
        {CartoucheType::Normal, "Normal"},
        {CartoucheType::Ez9, "Ez9"},
    };
};

}  // namespace brasslyn
