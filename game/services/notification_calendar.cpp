/*
 * Works out from plain arguments whether a month still needs scheduling, which weekend hours are
 * left and the exact time a reminder fires. Nothing is kept between calls; NotificationManager
 * supplies the clock reading and the stored month.
 */
#include "game/services/notification_calendar.h"

namespace brasslyn {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

const char* DayOfWeekName(int weekday) {
    static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
    return weekday >= 0 && weekday < 7 ? kNames[weekday] : "?";
}

bool CheckWeekend(const LocalDateTime& date) {
    int wd = date.Weekday();
    return wd == 0 || wd == 6;
}

bool NeedsMonthlySchedule(const LocalDateTime& now, int storedMonth, int storedYear) {
    if (storedMonth == 0 && storedYear == 0) return true;
    // The year is compared first, so January 2025 after a stored December 2024 counts as later
    // although 1 < 12.
    if (now.year > storedYear) return true;
    return now.year == storedYear && now.month > storedMonth;
}

LocalDateTime FireTime(const LocalDateTime& now, int currentDay, int dayOfMonth, int hourTarget,
                       bool isNexMonth) {
    LocalDateTime start = now;
    if (isNexMonth) {
        // A month later, on the same day or the last day of a shorter month.
        start.month = now.month % 12 + 1;
        start.year = now.year + (now.month == 12);
        int last = DaysInMonth(start.year, start.month);
        if (start.day > last) start.day = last;
    }
    // On the 10th at 14:25:30, day 12 at hour 21 gives 2 * 86400 + 7 * 3600 - 25 * 60 - 30 =
    // 196470 seconds, which lands on the 12th at 21:00:00. The hour term may be negative when the
    // day is a later one.
    int64_t shift = static_cast<int64_t>(dayOfMonth - currentDay) * kSecondsPerDay +
                    static_cast<int64_t>(hourTarget - now.hour) * 3600 - now.minute * 60 - now.second;
    return start.AddSeconds(shift);
}

std::vector<NotiDataConfig> WeekendSlots(bool today, int currentHour) {
    static const NotiDataConfig kAll[] = {{NotiType::WEEKEND_11AM, 11},
                                          {NotiType::WEEKEND_15PM, 15},
                                          {NotiType::WEEKEND_19PM, 19},
                                          {NotiType::WEEKEND_22PM, 22}};
    std::vector<NotiDataConfig> out;
    // At 15:05 today, 15 > 15 fails, so 19 and 22 remain.
    for (const NotiDataConfig& slot : kAll)
        if (!today || slot.time > currentHour) out.push_back(slot);
    return out;
}

}  // namespace brasslyn
