#pragma once
// Whole numbers as text without a formatting library: a counter shown on every shot stays a few
// instructions (and a few cache lines of code) long.
#include <charconv>
#include <string>

namespace brasslyn {

inline void AppendInt(std::string& text, int value) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    if (ec == std::errc()) text.append(digits, end);
}

inline void AssignInt(std::string& text, int value) {
    text.clear();
    AppendInt(text, value);
}

}  // namespace brasslyn
