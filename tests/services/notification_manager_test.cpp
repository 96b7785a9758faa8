/*
 * Starts a NotificationManager in a fake-platform world at a chosen local time and checks which
 * reminders it leaves queued. The constructor of NotificationWorld sets the clock and the stored
 * month and year, and Start then adds the manager and steps one frame, so anything the manager
 * reads at start-up has to be in place before Start. Results are read from the fake notification
 * queue, the preferences "monthNoti" and "YeahNoti", and the trace's notification and log events.
 * A start either cancels the old queue, fills the rest of the month and stores the month, or
 * leaves queue and preferences alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/persist/storage.h"
#include "game/services/notification_manager.h"
#include "tests/services/services_test_world.h"

namespace brasslyn {
namespace {

using testing::ServicesWorld;

// A world whose clock reads `now`, with the month's stored scheduling (0, 0: never).
struct NotificationWorld : ServicesWorld {
    explicit NotificationWorld(const LocalDateTime& now, int storedMonth = 0, int storedYear = 0) {
        fakes.clock.Set(now);
        // With 0, 0 the keys stay absent, as on a first launch. If either number is set, both are
        // written.
        if (storedMonth || storedYear) {
            Storage::Of(*world).prefs().SetInt("monthNoti", storedMonth);
            Storage::Of(*world).prefs().SetInt("YeahNoti", storedYear);
        }
    }
    NotificationManager* Start(bool withTexts = true) {
        // The callback runs while the object is still inactive, so the assets are assigned before
        // the manager's Awake.
        auto* m = Add<NotificationManager>("NotificationManager", [&](NotificationManager& n) {
            n.data.asset = world->assets().Get<NotificationConfig>();
            if (withTexts) n.texts.asset = world->assets().Get<ReminderTexts>();
        });
        // The tests read the queue right after Start returns, so the scheduling has to be finished
        // within this one frame.
        Frames(1);
        return m;
    }
    // "day hour" of each pending reminder, in delivery order.
    std::vector<std::string> Pending() const {
        std::vector<std::string> out;
        for (const PendingNotification& p : fakes.notifications.Pending()) {
            const LocalDateTime& t = p.notification.deliveryTime;
            // The strings keep only day and hour, so a reminder at 21:05 would pass for one at
            // 21:00 without this check. The sum is zero only when minute and second both are.
            EXPECT_EQ(t.minute * 60 + t.second, 0) << t.ToString();
            out.push_back(std::to_string(t.day) + " " + std::to_string(t.hour));
        }
        return out;
    }
    int CountNotification(const std::string& action) const {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("notification")) n += e["action"] == action;
        return n;
    }
};

TEST(NotificationManagerTest, WednesdayThe28thOfAThirtyDayMonthAt1305) {
    // June 2028 has 30 days; the 28th is a Wednesday.
    ASSERT_EQ(LocalDateTime({2028, 6, 28}).Weekday(), 3);
    // At 13:05 the 12:00 slot is over, which leaves 21:00 today, then 12:00 and 21:00 on Thursday
    // the 29th and Friday the 30th: five reminders.
    NotificationWorld w({2028, 6, 28, 13, 5, 0});
    // Left by an earlier run. Were it not cancelled, "29 9" would show up between "28 21" and "29
    // 12" below.
    w.fakes.notifications.Schedule({"old", "left over", "default_channel", {2028, 6, 29, 9}});
    w.Start();
    EXPECT_EQ(w.CountNotification("cancel_all"), 1);
    EXPECT_EQ(w.Pending(), (std::vector<std::string>{"28 21", "29 12", "29 21", "30 12", "30 21"}));
    EXPECT_EQ(Storage::Of(*w.world).prefs().GetInt("monthNoti"), 6);
    EXPECT_EQ(Storage::Of(*w.world).prefs().GetInt("YeahNoti"), 2028);

    // Title, text, channel and icons.
    const ReminderTexts* texts = w.world->assets().Get<ReminderTexts>();
    ASSERT_TRUE(texts);
    std::vector<PendingNotification> pending = w.fakes.notifications.Pending();
    for (const PendingNotification& p : pending) {
        EXPECT_EQ(p.notification.title, "Brasslyn");
        // Any text from the asset will do, since the test does not fix which one is picked.
        EXPECT_NE(std::find(texts->contents.begin(), texts->contents.end(), p.notification.body),
                  texts->contents.end());
        EXPECT_EQ(p.notification.channelId, "daily_reminder");
        EXPECT_EQ(p.notification.smallIcon, "icon_small");
        EXPECT_FALSE(p.notification.badgeNumber);
    }
}

TEST(NotificationManagerTest, SaturdayThe10thAt1630AndEveryLaterDayOfTheMonth) {
    ASSERT_EQ(LocalDateTime({2026, 10, 10}).Weekday(), 6);
    NotificationWorld w({2026, 10, 10, 16, 30, 0});
    w.Start();
    std::map<int, std::vector<int>> byDay;
    for (const PendingNotification& p : w.fakes.notifications.Pending())
        byDay[p.notification.deliveryTime.day].push_back(p.notification.deliveryTime.hour);
    // Saturday's slots are 11, 15, 19 and 22, and by 16:30 the first two have passed.
    EXPECT_EQ(byDay[10], (std::vector<int>{19, 22}));
    EXPECT_EQ(byDay[11], (std::vector<int>{11, 15, 19, 22}));
    // Has to stay ahead of the loop: operator[] adds an empty entry for a missing day, which would
    // raise the count.
    EXPECT_EQ(byDay.size(), 22u) << "the 10th to the 31st";
    for (int d = 11; d <= 31; ++d)
        EXPECT_EQ(byDay[d], CheckWeekend({2026, 10, d}) ? std::vector<int>({11, 15, 19, 22})
                                                        : std::vector<int>({12, 21}))
            << "day " << d;
    // Weekend days go to their own channel and are logged by name.
    for (const PendingNotification& p : w.fakes.notifications.Pending())
        EXPECT_EQ(p.notification.channelId,
                  CheckWeekend(p.notification.deliveryTime) ? "weekend_reminder" : "daily_reminder");
    // One line per day, not per reminder: two slots on the 10th and four on the other three
    // Saturdays would otherwise give 14.
    EXPECT_EQ(w.CountLog("===date: Saturday"), 4) << "the 10th, 17th, 24th and 31st";
}

TEST(NotificationManagerTest, TodaysSlotsWhoseHourHasBegunAreSkipped) {
    struct Case {
        int day;  // October 2026: the 14th a Wednesday, the 17th a Saturday
        int hour, minute;
        std::vector<int> todaysHours;
    };
    // The rows sit on both sides of each boundary: at 11:59 the 12:00 reminder is still queued, at
    // 12:00 exactly it is not.
    const Case cases[] = {
        {14, 0, 0, {12, 21}},
        {14, 11, 59, {12, 21}},
        {14, 12, 0, {21}},
        {14, 20, 59, {21}},
        {14, 21, 0, {}},
        {14, 23, 30, {}},
        {17, 10, 59, {11, 15, 19, 22}},
        {17, 11, 0, {15, 19, 22}},
        {17, 14, 59, {15, 19, 22}},
        {17, 15, 0, {19, 22}},
        {17, 18, 59, {19, 22}},
        {17, 19, 0, {22}},
        {17, 21, 59, {22}},
        {17, 22, 0, {}},
    };
    for (const Case& c : cases) {
        // A fresh world per case, because a start stores October 2026 and another start with that
        // month stored would schedule nothing.
        NotificationWorld w({2026, 10, c.day, c.hour, c.minute, 0});
        w.Start();
        std::vector<int> today;
        // The later days of the month are queued too, so only today's hours are kept for the
        // comparison.
        for (const PendingNotification& p : w.fakes.notifications.Pending())
            if (p.notification.deliveryTime.day == c.day) today.push_back(p.notification.deliveryTime.hour);
        EXPECT_EQ(today, c.todaysHours) << "day " << c.day << " at " << c.hour << ":" << c.minute;
    }
}

TEST(NotificationManagerTest, SundayTheLastDayOfTheMonthAt2215SchedulesNothingButStoresTheMonth) {
    ASSERT_EQ(LocalDateTime({2027, 1, 31}).Weekday(), 0);
    NotificationWorld w({2027, 1, 31, 22, 15, 0});
    w.Start();
    EXPECT_EQ(w.CountNotification("cancel_all"), 1);
    EXPECT_TRUE(w.Pending().empty());
    // The month counts as done although nothing was queued, so another start in January would not
    // schedule again.
    EXPECT_EQ(Storage::Of(*w.world).prefs().GetInt("monthNoti"), 1);
    EXPECT_EQ(Storage::Of(*w.world).prefs().GetInt("YeahNoti"), 2027);
}

TEST(NotificationManagerTest, TheMonthlyRule) {
    struct Case {
        const char* what;
        LocalDateTime now;
        int storedMonth, storedYear;
        bool schedules;
    };
    // The year weighs more than the month: 12/2026 lies before January 2027, while 1/2027 lies
    // after October 2026 although 1 is less than 10.
    const Case cases[] = {
        {"a second launch in the same month", {2026, 10, 5, 9}, 10, 2026, false},
        {"a later month", {2026, 10, 5, 9}, 9, 2026, true},
        {"January after December", {2027, 1, 2, 9}, 12, 2026, true},
        {"a stored month in the future", {2026, 10, 5, 9}, 11, 2026, false},
        {"a stored year in the future", {2026, 10, 5, 9}, 1, 2027, false},
    };
    for (const Case& c : cases) {
        NotificationWorld w(c.now, c.storedMonth, c.storedYear);
        w.Start();
        EXPECT_EQ(w.CountNotification("cancel_all"), c.schedules ? 1 : 0) << c.what;
        EXPECT_EQ(!w.Pending().empty(), c.schedules) << c.what;
        // A start that does not schedule must leave the stored month as it was, even one in the
        // future: 11 stays 11.
        EXPECT_EQ(Storage::Of(*w.world).prefs().GetInt("monthNoti"),
                  c.schedules ? c.now.month : c.storedMonth)
            << c.what;
    }
}

TEST(NotificationManagerTest, OpeningFromAReminderClearsTheTray) {
    for (bool opened : {false, true}) {
        // The stored month matches the clock, so no scheduling takes place and the tray is cleared
        // on account of the opening alone.
        NotificationWorld w({2026, 10, 5, 9}, 10, 2026);
        w.fakes.notifications.openedFromNotification = opened;
        w.Start();
        EXPECT_EQ(w.CountNotification("clear_tray"), opened ? 1 : 0);
    }
}

TEST(NotificationManagerTest, WithoutTextsEachReminderFailsAloneAndIsLogged) {
    NotificationWorld w({2026, 10, 30, 9});  // a Friday: two reminders today, four tomorrow
    w.Start(false);
    EXPECT_TRUE(w.Pending().empty());
    // Two for Friday and four for Saturday the 31st. If the first failure ended the loop, there
    // would be one line instead of six.
    EXPECT_EQ(w.CountLog("[Exception]no reminder texts to pick from"), 6);
    EXPECT_EQ(Storage::Of(*w.world).prefs().GetInt("monthNoti"), 10);
}

TEST(NotificationManagerTest, ChannelsComeFromTheConfigurationOncePerRun) {
    NotificationWorld w({2026, 10, 5, 9});
    NotificationManager* m = w.Start();
    ASSERT_EQ(w.fakes.notifications.channels.size(), 6u);
    EXPECT_EQ(w.fakes.notifications.channels[0].id, "daily_reminder");
    EXPECT_EQ(w.fakes.notifications.channels[2].id, "weekend_reminder");
    // Called again on the same manager, after its start has already registered the channels.
    m->ScheduleNotification();
    EXPECT_EQ(w.CountNotification("channels"), 1);
}

}  // namespace
}  // namespace brasslyn
