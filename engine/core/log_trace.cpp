/*
 * Carries log lines and trace events to their outputs. A log line is made valid UTF-8, printed if
 * the logger is enabled, and also sent to the trace when one is attached. A trace event is a JSON
 * object that starts from a common header and goes to an open file, to an in-memory list, or to
 * both.
 */
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_guard.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace brasslyn {

namespace {
void Print(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Info:
            spdlog::info("{}", message);
            break;
        case LogLevel::Warning:
            spdlog::warn("{}", message);
            break;
        case LogLevel::Error:
            spdlog::error("{}", message);
            break;
    }
}
}  // namespace

void Logger::Write(LogLevel level, std::string_view raw) {
    // Messages quote what came from outside (file names, record text): made valid before anything
    // sees them. A valid line (nearly all of them) is not copied.
    std::string repaired;
    std::string_view message = raw;
    // On the repair path the view ends up on repaired, not on a temporary, so it stays good for
    // both the console and the trace.
    if (!IsValidUtf8(raw)) message = repaired = ValidUtf8(raw);
    bool shown = enabled();
    if (shown) Print(level, message);
    if (trace_)
        trace_->Emit("log", [&](Trace::Json& j) {
            j["level"] = EnumName(level);
            j["message"] = message;
            j["shown"] = shown;
        });
}

void Debug::Write(LogLevel level, std::string_view message) {
    // Without a current world there is no switch to consult, so the line is printed whatever its
    // level.
    if (World* w = World::Current())
        w->log().Write(level, message);
    else if (IsValidUtf8(message))
        Print(level, message);
    else
        Print(level, ValidUtf8(message));
}

Trace::Trace(const Time& time) : time_(&time) {}

void Trace::Emit(std::string_view ev) {
    if (!enabled()) return;
    Write(Header(ev));
}

// Does not test enabled() itself, unlike the overload above. fn goes back to fill untouched as its
// first argument.
void Trace::EmitFilled(std::string_view ev, void (*fill)(void*, Json&), void* fn) {
    Json j = Header(ev);
    fill(fn, j);
    Write(j);
}

void Trace::ClearCaptured() {
    captured_.clear();
}

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::Open(const std::string& path) {
    if (file_) std::fclose(file_);
    // Opening with "w" empties an existing file; on failure file_ is null, so Write skips the
    // file.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        spdlog::error("Cannot write the trace file {}", path);
        return false;
    }
    return true;
}

Trace::Json Trace::Header(std::string_view ev) const {
    Json j;
    // Rounded to six decimals, so 1.2345678 is written as 1.234568.
    j["t"] = std::round(MicrosToSeconds(time_->timeMicros) * 1e6) / 1e6;
    j["rt"] = std::round(MicrosToSeconds(time_->unscaledTimeMicros) * 1e6) / 1e6;
    j["frame"] = time_->frameCount;
    j["ev"] = ev;
    return j;
}

void Trace::Write(const Json& j) {
    if (file_) {
        // A field that still holds invalid UTF-8 is replaced, never thrown over.
        std::string line = j.dump(-1, ' ', false, Json::error_handler_t::replace);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file_);
    }
    if (capture_) captured_.push_back(j);
}

std::vector<Trace::Json> Trace::CapturedOf(std::string_view ev) const {
    std::vector<Json> out;
    for (auto& j : captured_)
        if (j["ev"] == ev) out.push_back(j);
    return out;
}

}  // namespace brasslyn
