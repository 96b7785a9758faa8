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

// hourTarget:00:00 on day `dayOfMonth` of now's month (of the month after when isNexMonth), worked out
// the way the reminders always have been: from now, move by whole days and hours and drop the minutes
// and seconds.
LocalDateTime FireTime(const LocalDateTime& now, int dayOfMonth, int hourTarget, bool isNexMonth);

// Today's weekend slots after the current hour, or all four for a later day.
std::vector<NotiDataConfig> WeekendSlots(bool today, int currentHour);

}  // namespace brasslyn
