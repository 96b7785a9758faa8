#pragma once
// Guards for text and JSON that come from outside (files, saved records, the network, scripts):
// text is made valid UTF-8 before it reaches the log, the trace or a JSON writer, and JSON is
// checked for its nesting depth before anything walks it recursively.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brasslyn {

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// How deep authored and received JSON may nest: far beyond any real file, far below a stack overflow.
inline constexpr int kMaxJsonDepth = 64;

// Scans JSON text without building it: nothing when it nests no deeper than maxDepth, otherwise a
// message that says so (with the line). Text that is not JSON is left for the parser to report.
std::optional<std::string> CheckJsonDepth(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace brasslyn
