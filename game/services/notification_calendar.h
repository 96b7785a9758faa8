#pragma once
// The reminder calendar's rules as plain functions of a local date and time. Weekdays get 12:00 and
// 21:00, Saturdays and Sundays 11:00, 15:00, 19:00 and 22:00; today's slots whose hour has already
// begun are skipped.
#include <vector>

#include "game/services/noti_type.h"
#include "platform/clock.h"

namespace brasslyn {

// One weekend slot: the hour and the kind posted at it.
struct NotiDataConfig {
    NotiType type = NotiType::NONE;
    int time = 0;
    NotiDataConfig() = default;
    NotiDataConfig(NotiType type, int time) : type(type), time(time) {}
};

// "Sunday" .. "Saturday" for LocalDateTime::Weekday() 0 .. 6.
const char* DayOfWeekName(int weekday);
bool CheckWeekend(const LocalDateTime& date);

// True when the month of now has not been scheduled yet: nothing stored (both 0), a later year, or
// a later month of the stored year. A stored date in the future schedules nothing.
bool NeedsMonthlySchedule(const LocalDateTime& now, int storedMonth, int storedYear);

// When a reminder for day `dayOfMonth` at hourTarget fires: from now (a month on when isNexMonth),
// plus the days from currentDay (the day the planner started) to that day, plus the hours to the
// target, less the minutes and seconds. Normally hourTarget:00:00 of that day.
LocalDateTime FireTime(const LocalDateTime& now, int currentDay, int dayOfMonth, int hourTarget,
                       bool isNexMonth);

// Today's weekend slots after the current hour, or all four for a later day.
std::vector<NotiDataConfig> WeekendSlots(bool today, int currentHour);

}  // namespace brasslyn
