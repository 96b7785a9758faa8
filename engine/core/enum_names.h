#pragma once
// Names for enum values, one table per enum:
//
//   template <>
//   struct EnumNames<AdKind> {
//       static constexpr bool kDefined = true;
//       static constexpr std::pair<AdKind, const char*> kTable[] = {{AdKind::Banner, "banner"}, ...};
//   };
//
// EnumName(value) gives a value's name for logs and traces; EnumFromName<E>(text) reads one back.
// Reflected fields of a named enum write their names and read names or numbers (reflect.h).
#include <optional>
#include <string_view>
#include <utility>

namespace brasslyn {

template <class E>
struct EnumNames {
    static constexpr bool kDefined = false;
};

template <class E>
concept NamedEnum = EnumNames<E>::kDefined;

// The value's name, or "unknown" for a value the table does not list.
template <NamedEnum E>
constexpr const char* EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::kTable)
        if (v == value) return name;
    return "unknown";
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::kTable)
        if (name == n) return v;
    return std::nullopt;
}

}  // namespace brasslyn
