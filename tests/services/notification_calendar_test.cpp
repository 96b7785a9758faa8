#include <gtest/gtest.h>

#include "game/services/notification_calendar.h"

namespace brasslyn {
namespace {

TEST(NotificationCalendarTest, FireTimeIsTheHourOnTheDayBeingScheduled) {
    struct Case {
        LocalDateTime now;
        int day, hour;
        bool nextMonth;
        LocalDateTime expected;
    };
    const Case cases[] = {
        {{2027, 1, 31, 13, 47, 12}, 31, 21, false, {2027, 1, 31, 21, 0, 0}},
        {{2027, 1, 31, 13, 47, 12}, 31, 9, false, {2027, 1, 31, 9, 0, 0}},
        {{2026, 10, 10, 16, 30, 5}, 24, 11, false, {2026, 10, 24, 11, 0, 0}},
        // A month on from the 31st lands on the last day of February.
        {{2027, 1, 31, 13, 47, 12}, 31, 12, true, {2027, 2, 28, 12, 0, 0}},
        {{2026, 12, 30, 8, 0, 0}, 31, 22, true, {2027, 1, 31, 22, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FireTime(c.now, c.now.day, c.day, c.hour, c.nextMonth), c.expected) << c.now.ToString();
    // The days count from the day the planner started, added to now: past midnight since the 10th,
    // the 24th's 11:00 reminder comes a day later than the 24th.
    EXPECT_EQ(FireTime({2026, 10, 11, 0, 10, 0}, 10, 24, 11, false), (LocalDateTime{2026, 10, 25, 11, 0, 0}));
}

TEST(NotificationCalendarTest, WeekendDaysAndSlots) {
    EXPECT_TRUE(CheckWeekend({2026, 10, 10}));   // Saturday
    EXPECT_TRUE(CheckWeekend({2026, 10, 11}));   // Sunday
    EXPECT_FALSE(CheckWeekend({2026, 10, 12}));  // Monday
    EXPECT_FALSE(CheckWeekend({2026, 10, 9}));   // Friday
    EXPECT_STREQ(DayOfWeekName(LocalDateTime{2026, 10, 11}.Weekday()), "Sunday");
    EXPECT_EQ(WeekendSlots(false, 23).size(), 4u);
    ASSERT_EQ(WeekendSlots(true, 14).size(), 3u);
    EXPECT_EQ(WeekendSlots(true, 14)[0].type, NotiType::WEEKEND_15PM);
    EXPECT_TRUE(WeekendSlots(true, 22).empty());
}

TEST(NotificationCalendarTest, MonthlyRule) {
    struct Case {
        LocalDateTime now;
        int storedMonth, storedYear;
        bool schedule;
    };
    const Case cases[] = {
        {{2026, 10, 5}, 0, 0, true},    {{2026, 10, 5}, 10, 2026, false}, {{2026, 10, 5}, 9, 2026, true},
        {{2027, 1, 2}, 12, 2026, true}, {{2026, 10, 5}, 11, 2026, false}, {{2026, 10, 5}, 1, 2027, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsMonthlySchedule(c.now, c.storedMonth, c.storedYear), c.schedule)
            << c.now.ToString() << " after " << c.storedMonth << "/" << c.storedYear;
}

}  // namespace
}  // namespace brasslyn
