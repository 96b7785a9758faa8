/*
 * Checks and repairs UTF-8 and measures JSON nesting, each in a forward scan without recursion.
 * IsValidUtf8 and ValidUtf8 both step through the text by SequenceLength, so they agree on what
 * counts as valid. CheckJsonDepth tracks strings and comments only so that brackets inside them
 * are not counted.
 */
#include "engine/core/text_guard.h"

#include <fmt/format.h>

namespace brasslyn {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    // These bounds apply to the second byte alone; later ones may be anything from 0x80 to 0xBF.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        // A stray continuation byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a sequence.
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char b = byte(i + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    }
    return n;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    // Each replacement turns one byte into three, so the spare 8 bytes cover four of them.
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so valid text right after a broken sequence survives: E2
            // 82 41 becomes two replacements and then "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::optional<std::string> CheckJsonDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    int line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '/':  // comments, as the content parser allows them
                if (i + 1 < text.size() && text[i + 1] == '/') {
                    while (i < text.size() && text[i] != '\n') ++i;
                    // The loop's own ++i steps over this newline, so it is counted here.
                    if (i < text.size()) ++line;
                } else if (i + 1 < text.size() && text[i + 1] == '*') {
                    size_t end = text.find("*/", i + 2);
                    // An unclosed comment gives npos, which min caps at the end of the text.
                    for (size_t k = i; k < std::min(end, text.size()); ++k) line += text[k] == '\n';
                    i = end == std::string_view::npos ? text.size() : end + 1;
                }
                break;
            case '[':
            case '{':
                // With maxDepth 2, [[1],[2]] passes because depth falls back between the inner
                // arrays, while [[[ fails at its third bracket.
                if (++depth > maxDepth)
                    return fmt::format("nested deeper than {} levels (at line {})", maxDepth, line);
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace brasslyn
