#pragma once
// The month's reminder calendar as plain functions of a local date and time, so the schedule can be
// worked out (and tested) without a notification service or a real clock.
//
// Weekdays get 12:00 and 21:00, Saturdays and Sundays 11:00, 15:00, 19:00 and 22:00; today's slots
// whose hour has already begun are skipped, and the plan ends with the month's last day.
#include <string>
#include <vector>

#include "game/services/noti_type.h"

namespace brasslyn {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// "2026-12-28T13:05:00"
std::string ToString(const LocalDateTime& t);

// One weekend slot: the hour and the kind posted at it.
struct NotiDataConfig {
    NotiType type = NotiType::NONE;
    int time = 0;
    NotiDataConfig() = default;
    NotiDataConfig(NotiType type, int time) : type(type), time(time) {}
};

struct PlannedReminder {
    NotiType type = NotiType::NONE;
    LocalDateTime fireTime;

    bool operator==(const PlannedReminder&) const = default;
};

int DaysInMonth(int year, int month);
// 0 = Sunday .. 6 = Saturday.
int DayOfWeek(int year, int month, int day);
const char* DayOfWeekName(int dayOfWeek);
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

// Every reminder from now to the end of now's month, in posting order.
std::vector<PlannedReminder> PlanRestOfMonth(const LocalDateTime& now);

}  // namespace brasslyn
