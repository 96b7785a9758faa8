#include "game/services/notification_calendar.h"

#include <chrono>

#include <fmt/format.h>

namespace brasslyn {

namespace {

constexpr int kTarget12am = 12;
constexpr int kTarget9pm = 21;

std::chrono::year_month_day Ymd(int year, int month, int day) {
    return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
           std::chrono::day{static_cast<unsigned>(day)};
}

}  // namespace

std::string ToString(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    year_month_day_last last{std::chrono::year{year},
                             month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DayOfWeek(int year, int month, int day) {
    std::chrono::weekday wd{std::chrono::sys_days{Ymd(year, month, day)}};
    return static_cast<int>(wd.c_encoding());
}

const char* DayOfWeekName(int dayOfWeek) {
    static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    return dayOfWeek >= 0 && dayOfWeek < 7 ? kNames[dayOfWeek] : "?";
}

bool CheckWeekend(const LocalDateTime& date) {
    int wd = DayOfWeek(date.year, date.month, date.day);
    return wd == 0 || wd == 6;
}

bool NeedsMonthlySchedule(const LocalDateTime& now, int storedMonth, int storedYear) {
    if (storedMonth == 0 && storedYear == 0) return true;
    if (now.year > storedYear) return true;
    return now.year == storedYear && now.month > storedMonth;
}

LocalDateTime FireTime(const LocalDateTime& now, int dayOfMonth, int hourTarget, bool isNexMonth) {
    using namespace std::chrono;
    year_month_day start = Ymd(now.year, now.month, now.day);
    if (isNexMonth) {
        // A month later, on the same day or the last day of a shorter month.
        year_month next = year_month{start.year(), start.month()} + months{1};
        auto last = year_month_day_last{next.year(), month_day_last{next.month()}}.day();
        start = year_month_day{next.year(), next.month(), start.day() > last ? last : start.day()};
    }
    sys_days date = sys_days{start} + days{dayOfMonth - now.day};
    year_month_day ymd{date};
    LocalDateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = hourTarget;
    return out;
}

std::vector<NotiDataConfig> WeekendSlots(bool today, int currentHour) {
    static const NotiDataConfig kAll[] = {{NotiType::WEEKEND_11AM, 11},
                                          {NotiType::WEEKEND_15PM, 15},
                                          {NotiType::WEEKEND_19PM, 19},
                                          {NotiType::WEEKEND_22PM, 22}};
    std::vector<NotiDataConfig> out;
    for (const NotiDataConfig& slot : kAll)
        if (!today || slot.time > currentHour) out.push_back(slot);
    return out;
}

std::vector<PlannedReminder> PlanRestOfMonth(const LocalDateTime& now) {
    std::vector<PlannedReminder> out;
    auto post = [&](NotiType type, int day, int hour) {
        out.push_back({type, FireTime(now, day, hour, false)});
    };
    const int h = now.hour;
    const int n = DaysInMonth(now.year, now.month);
    for (int d = now.day; d <= n; ++d) {
        LocalDateTime date{now.year, now.month, d, 0, 0, 0};
        bool today = d == now.day;
        if (CheckWeekend(date)) {
            for (const NotiDataConfig& slot : WeekendSlots(today, h)) post(slot.type, d, slot.time);
        } else if (!today || h <= 11) {
            post(NotiType::DAILY_12_AM, d, kTarget12am);
            post(NotiType::DAILY_9_PM, d, kTarget9pm);
        } else if (h <= 20) {
            post(NotiType::DAILY_9_PM, d, kTarget9pm);
        }
    }
    return out;
}

}  // namespace brasslyn
