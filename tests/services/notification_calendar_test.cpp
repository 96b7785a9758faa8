#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/services/notification_calendar.h"

namespace brasslyn {
namespace {

// "day hour" pairs of a plan, e.g. {"28 21", "29 12", ...}.
std::vector<std::string> DayHours(const std::vector<PlannedReminder>& plan) {
    std::vector<std::string> out;
    for (const PlannedReminder& r : plan) {
        EXPECT_EQ(r.fireTime.minute, 0);
        EXPECT_EQ(r.fireTime.second, 0);
        out.push_back(std::to_string(r.fireTime.day) + " " + std::to_string(r.fireTime.hour));
    }
    return out;
}

TEST(NotificationCalendarTest, CalendarFacts) {
    EXPECT_EQ(DaysInMonth(2026, 9), 30);
    EXPECT_EQ(DaysInMonth(2026, 2), 28);
    EXPECT_EQ(DaysInMonth(2028, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 12), 31);
    EXPECT_STREQ(DayOfWeekName(DayOfWeek(2026, 10, 28)), "Wednesday");
    EXPECT_TRUE(CheckWeekend({2026, 10, 10}));   // Saturday
    EXPECT_TRUE(CheckWeekend({2026, 10, 11}));   // Sunday
    EXPECT_FALSE(CheckWeekend({2026, 10, 12}));  // Monday
    EXPECT_FALSE(CheckWeekend({2026, 10, 9}));   // Friday
}

TEST(NotificationCalendarTest, WednesdayThe28thOfAThirtyDayMonthAt1305) {
    // September 2027: the 28th is a Tuesday, so use June 2028 (30 days, the 28th a Wednesday).
    ASSERT_STREQ(DayOfWeekName(DayOfWeek(2028, 6, 28)), "Wednesday");
    auto plan = PlanRestOfMonth({2028, 6, 28, 13, 5, 41});
    EXPECT_EQ(DayHours(plan), (std::vector<std::string>{"28 21", "29 12", "29 21", "30 12", "30 21"}));
    EXPECT_EQ(plan[0].type, NotiType::DAILY_9_PM);
    EXPECT_EQ(plan[1].type, NotiType::DAILY_12_AM);
    EXPECT_EQ(plan[1].fireTime, (LocalDateTime{2028, 6, 29, 12, 0, 0}));
}

TEST(NotificationCalendarTest, SaturdayThe10thAt1630) {
    ASSERT_STREQ(DayOfWeekName(DayOfWeek(2026, 10, 10)), "Saturday");
    auto plan = PlanRestOfMonth({2026, 10, 10, 16, 30, 0});
    std::vector<std::string> hours = DayHours(plan);
    ASSERT_GE(hours.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(hours.begin(), hours.begin() + 6),
              (std::vector<std::string>{"10 19", "10 22", "11 11", "11 15", "11 19", "11 22"}));
    EXPECT_EQ(plan[0].type, NotiType::WEEKEND_19PM);
    EXPECT_EQ(plan[1].type, NotiType::WEEKEND_22PM);

    // Every later day of the month: four slots at the weekend, two on a weekday.
    std::map<int, std::vector<int>> byDay;
    for (const PlannedReminder& r : plan) byDay[r.fireTime.day].push_back(r.fireTime.hour);
    EXPECT_EQ(byDay.size(), 22u) << "the 10th to the 31st";
    for (int d = 11; d <= 31; ++d) {
        bool weekend = CheckWeekend({2026, 10, d});
        EXPECT_EQ(byDay[d], weekend ? std::vector<int>({11, 15, 19, 22}) : std::vector<int>({12, 21}))
            << "day " << d;
    }
}

TEST(NotificationCalendarTest, TodaysSlotsWhoseHourHasBegunAreSkipped) {
    struct Case {
        int day;  // October 2026: the 14th a Wednesday, the 17th a Saturday
        int hour, minute;
        std::vector<int> todaysHours;
    };
    const Case cases[] = {
        {14, 0, 0, {12, 21}},
        {14, 11, 59, {12, 21}},
        {14, 12, 0, {21}},
        {14, 20, 59, {21}},
        {14, 21, 0, {}},
        {14, 23, 30, {}},
        {17, 10, 59, {11, 15, 19, 22}},
        {17, 11, 0, {15, 19, 22}},
        {17, 14, 0, {15, 19, 22}},
        {17, 15, 0, {19, 22}},
        {17, 18, 59, {19, 22}},
        {17, 19, 0, {22}},
        {17, 21, 59, {22}},
        {17, 22, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> today;
        for (const PlannedReminder& r : PlanRestOfMonth({2026, 10, c.day, c.hour, c.minute, 0}))
            if (r.fireTime.day == c.day) today.push_back(r.fireTime.hour);
        EXPECT_EQ(today, c.todaysHours) << "day " << c.day << " at " << c.hour << ":" << c.minute;
    }
}

TEST(NotificationCalendarTest, LastDayOfTheMonthAt2215IsEmpty) {
    // 31 January 2027 is a Sunday.
    ASSERT_STREQ(DayOfWeekName(DayOfWeek(2027, 1, 31)), "Sunday");
    EXPECT_TRUE(PlanRestOfMonth({2027, 1, 31, 22, 15, 0}).empty());
    // The plan never runs into the next month.
    for (const PlannedReminder& r : PlanRestOfMonth({2027, 1, 30, 9, 0, 0})) EXPECT_EQ(r.fireTime.month, 1);
}

TEST(NotificationCalendarTest, MonthlyRule) {
    struct Case {
        LocalDateTime now;
        int storedMonth, storedYear;
        bool schedule;
    };
    const Case cases[] = {
        {{2026, 10, 5}, 0, 0, true},       // never scheduled
        {{2026, 10, 5}, 10, 2026, false},  // already this month
        {{2026, 10, 5}, 9, 2026, true},    // a later month
        {{2027, 1, 2}, 12, 2026, true},    // January after December: the year rule
        {{2026, 10, 5}, 11, 2026, false},  // a stored month in the future
        {{2026, 10, 5}, 1, 2027, false},   // a stored year in the future
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsMonthlySchedule(c.now, c.storedMonth, c.storedYear), c.schedule)
            << ToString(c.now) << " after " << c.storedMonth << "/" << c.storedYear;
}

TEST(NotificationCalendarTest, FireTime) {
    const LocalDateTime now{2027, 1, 31, 13, 47, 12};
    EXPECT_EQ(FireTime(now, 31, 21, false), (LocalDateTime{2027, 1, 31, 21, 0, 0}));
    EXPECT_EQ(FireTime(now, 31, 9, false), (LocalDateTime{2027, 1, 31, 9, 0, 0}));
    // A month on from the 31st lands on February's last day.
    EXPECT_EQ(FireTime(now, 31, 12, true), (LocalDateTime{2027, 2, 28, 12, 0, 0}));
    EXPECT_EQ(FireTime({2026, 12, 30, 8, 0, 0}, 31, 22, true), (LocalDateTime{2027, 1, 31, 22, 0, 0}));
}

}  // namespace
}  // namespace brasslyn
