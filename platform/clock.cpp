/*
 * Converts between calendar fields and a count of seconds by way of a day number relative to
 * 1970-01-01. Both directions count years from March, which puts the leap day at the end of the
 * year, and work in 400-year eras of 146097 days. Parsing checks the ranges itself, while the
 * conversions take their fields as given.
 */
#include "platform/clock.h"

#include <fmt/format.h>

#include <cstdio>

namespace brasslyn {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives (0 + 2) / 5 + 0 = 0, and 1 January gives
    // (153 * 10 + 2) / 5 + 0 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Rounds down where plain division rounds towards zero. Second -1 must fall on day -1, leaving
// 86399 seconds, which is 1969-12-31T23:59:59; day 0 would leave a negative time of day.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int LocalDateTime::Weekday() const {
    // The remainder can be negative before 1970, hence the added 7: day -1 gives (-1 + 7 + 4) % 7
    // = 3, a Wednesday.
    int64_t days = DaysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int64_t LocalDateTime::ToEpochSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromEpochSeconds(int64_t seconds) {
    LocalDateTime t;
    int64_t days = FloorDiv(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    LocalDateTime t;
    std::string s(text);
    int consumed = 0;
    int fields = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour,
                             &t.minute, &consumed);
    // consumed is written only once all five fields have matched, so this test must come before it
    // is used.
    if (fields != 5) return std::nullopt;
    if (static_cast<size_t>(consumed) < s.size()) {
        int more = 0;
        // The rest must be exactly the seconds: for "2026-12-28T13:05:30", consumed is 16 and more
        // is 3, together the full length of 19. Trailing text makes the lengths differ and is
        // refused.
        if (std::sscanf(s.c_str() + consumed, ":%2d%n", &t.second, &more) != 1 ||
            static_cast<size_t>(consumed + more) != s.size())
            return std::nullopt;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour < 0 ||
        t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

}  // namespace brasslyn
