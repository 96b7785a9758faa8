#pragma once
// The game's log. Lines go to the console only while the world's log switch is on (the game turns it
// on at the end of start-up; --verbose forces it on); every line also goes to the trace, with
// whether it was shown.
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/enum_names.h"

namespace brasslyn {

enum class LogLevel { Info, Warning, Error };

template <>
struct EnumNames<LogLevel> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<LogLevel, const char*> kTable[] = {
        {LogLevel::Info, "info"}, {LogLevel::Warning, "warning"}, {LogLevel::Error, "error"}};
};

class Trace;

class Logger {
  public:
    bool enabled() const { return enabled_ || forced_; }
    void SetEnabled(bool on) { enabled_ = on; }
    void SetForced(bool on) { forced_ = on; }
    void SetTrace(Trace* trace) { trace_ = trace; }
    void Write(LogLevel level, std::string_view message);

  private:
    bool enabled_ = false;
    bool forced_ = false;
    Trace* trace_ = nullptr;
};

namespace Debug {
// The current world's logger; without a world the line goes straight to the console.
void Write(LogLevel level, std::string_view message);
inline void Log(std::string_view m) {
    Write(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
    Write(LogLevel::Error, m);
}
// Formatted on the stack (a line of up to 500 bytes allocates nothing), so a line written while
// playing costs no heap.
template <class... A>
void WriteFormatted(LogLevel level, fmt::format_string<A...> f, A&&... a) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<A>(a)...);
    Write(level, std::string_view(line.data(), line.size()));
}
template <class... A>
void Log(fmt::format_string<A...> f, A&&... a) {
    WriteFormatted(LogLevel::Info, f, std::forward<A>(a)...);
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
    WriteFormatted(LogLevel::Warning, f, std::forward<A>(a)...);
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
    WriteFormatted(LogLevel::Error, f, std::forward<A>(a)...);
}
}  // namespace Debug

}  // namespace brasslyn
