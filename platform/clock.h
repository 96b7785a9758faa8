#pragma once
// Wall-clock time as the game sees it: UTC for intervals between launches and pauses, and the local
// calendar for the reminder schedule. A service, so tests and scripts decide what "now" is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brasslyn {

// A local calendar date and time of day. Weekday: 0 is Sunday, 6 is Saturday.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    int Weekday() const;
    // Seconds since 1970-01-01T00:00:00 of the same calendar (no time zone involved).
    int64_t ToEpochSeconds() const;
    static LocalDateTime FromEpochSeconds(int64_t seconds);
    LocalDateTime AddSeconds(int64_t seconds) const { return FromEpochSeconds(ToEpochSeconds() + seconds); }
    // "2026-12-28T13:05:00"
    std::string ToString() const;
    // Accepts "YYYY-MM-DDTHH:MM[:SS]"; nothing when the text is not such a date or the date does not exist.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

int DaysInMonth(int year, int month);

class Clock {
  public:
    virtual ~Clock() = default;
    // Microseconds since 1970-01-01T00:00:00Z.
    virtual int64_t UtcNowMicros() const = 0;
    virtual LocalDateTime LocalNow() const = 0;
};

}  // namespace brasslyn
