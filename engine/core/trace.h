#pragma once
// The trace: one JSON object a line with the time and frame of everything a player perceives or a
// service receives. Emitting costs nothing while no trace file or capture is open.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brasslyn {

struct Time;

class Trace {
  public:
    using Json = nlohmann::ordered_json;

    explicit Trace(const Time& time) : time_(&time) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool Open(const std::string& path);  // false, with the reason logged, when it cannot be written
    void SetCapture(bool on) { capture_ = on; }
    bool enabled() const { return file_ != nullptr || capture_; }

    // fill(Json&) adds the event's fields after "t", "rt", "frame" and "ev".
    template <class F>
    void Emit(std::string_view ev, F&& fill) {
        if (!enabled()) return;
        Json j = Header(ev);
        fill(j);
        Write(j);
    }
    void Emit(std::string_view ev) {
        Emit(ev, [](Json&) {});
    }

    // Captured events, for tests (SetCapture(true)).
    const std::vector<Json>& captured() const { return captured_; }
    std::vector<Json> CapturedOf(std::string_view ev) const;
    void ClearCaptured() { captured_.clear(); }

  private:
    Json Header(std::string_view ev) const;
    void Write(const Json& j);
    const Time* time_;
    std::FILE* file_ = nullptr;
    bool capture_ = false;
    std::vector<Json> captured_;
};

}  // namespace brasslyn
