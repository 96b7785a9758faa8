#pragma once
// The trace: one JSON object a line with the time and frame of everything a player perceives or a
// service receives. Emitting costs nothing while no trace file or capture is open. A file that
// fills an event's fields includes <nlohmann/json.hpp> itself; this header only declares the type.
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace brasslyn {

struct Time;

class Trace {
  public:
    using Json = nlohmann::ordered_json;

    explicit Trace(const Time& time);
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
        using Fill = std::remove_reference_t<F>;
        EmitFilled(
            ev, [](void* f, Json& j) { (*static_cast<Fill*>(f))(j); },
            const_cast<void*>(static_cast<const void*>(&fill)));
    }
    void Emit(std::string_view ev);

    // Captured events, for tests (SetCapture(true)).
    const std::vector<Json>& captured() const { return captured_; }
    std::vector<Json> CapturedOf(std::string_view ev) const;
    void ClearCaptured();

  private:
    void EmitFilled(std::string_view ev, void (*fill)(void*, Json&), void* fn);
    Json Header(std::string_view ev) const;
    void Write(const Json& j);
    const Time* time_;
    std::FILE* file_ = nullptr;
    bool capture_ = false;
    std::vector<Json> captured_;
};

}  // namespace brasslyn
