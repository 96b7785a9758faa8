// Reminders handed to the systemd user manager, against a recording stand-in for the programs: the
// unit names, the argument vectors (text arrives as data, never through a shell), the calendar time,
// and that only our own timers are ever stopped.
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/persist/database.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/user_timers.h"
#include "platform/fake/fake_services.h"
#include "platform/main_queue.h"
#include "tests/platform/platform_test_util.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::platform_test {
namespace {

// Records every argument vector; answers like a user manager that holds the units it made.
class RecordingRunner final : public ProcessRunner {
  public:
    // The reply to is-system-running, including its newline. Anything but running comes with exit
    // code 1, also degraded, which the tests still count as available, so the text matters and not
    // the code alone.
    std::string state = "running\n";
    std::string extraListed;  // more lines of `list-units` (a user's own timers, another profile's)
    // Makes systemd-run end with code 1 and add no unit. The call is recorded all the same.
    bool addFails = false;
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> units;  // the timers "the manager" holds

    ProcessOutcome Run(const std::vector<std::string>& argv) override {
        // Lets Run be called from another thread while the test thread uses CallsOf. The public
        // fields have no such cover, so tests touch them only when no timer work is under way, as
        // after WaitForTimers.
        std::lock_guard lock(mutex_);
        calls.push_back(argv);
        ProcessOutcome out{true, 0, ""};
        // Compares whole arguments, and the branches below are tried in order. A reminder whose
        // title or text is exactly "stop" or "list-units" would be taken for that command, so test
        // texts must avoid those words.
        auto has = [&](const std::string& word) {
            return std::find(argv.begin(), argv.end(), word) != argv.end();
        };
        if (has("is-system-running")) {
            out.output = state;
            out.exitCode = state == "running\n" ? 0 : 1;
        } else if (has("list-units")) {
            for (const std::string& u : units) out.output += u + " loaded active waiting Brasslyn reminder\n";
            // Appended as it stands, so each extra line must bring its own line end.
            out.output += extraListed;
        } else if (has("stop")) {
            // Unit names start at index 3, after the program, --user and stop. Names that are not
            // held are ignored, so stopping a timer from extraListed does not take it out of the
            // listing.
            for (size_t i = 3; i < argv.size(); ++i) std::erase(units, argv[i]);
        } else if (argv[0] == "/usr/bin/systemd-run") {
            if (addFails) return {true, 1, ""};
            // The name arrives without a suffix: --unit=brasslyn-reminder-0000beef-8 is held as
            // brasslyn-reminder-0000beef-8.timer, the form used for listing and stopping.
            for (const std::string& a : argv)
                if (a.rfind("--unit=", 0) == 0) units.push_back(a.substr(7) + ".timer");
        }
        return out;
    }
    // Returns copies in call order, so the result stays valid when later calls are recorded or the
    // list is cleared.
    std::vector<std::vector<std::string>> CallsOf(const std::string& word) {
        std::lock_guard lock(mutex_);
        std::vector<std::vector<std::string>> out;
        for (auto& c : calls)
            if (std::find(c.begin(), c.end(), word) != c.end() || c[0] == word) out.push_back(c);
        return out;
    }

  private:
    std::mutex mutex_;
};

TEST(SpawnProcessRunnerTest, ArgumentsReachTheProgramUntouchedAndItsOutputComesBack) {
    SpawnProcessRunner runner;
    const std::vector<std::string> args = {"-n",         "a; echo no", "$(id)", "`id`",
                                           "two\nlines", "\"q\" 'q'",  "*"};
    // printf repeats its format for each argument, so every one comes back followed by a bar. A
    // shell in between would run the commands, expand the star or split the lines, and the output
    // would differ.
    std::vector<std::string> argv = {"printf", "%s|"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOutcome out = runner.Run(argv);
    ASSERT_TRUE(out.started);
    EXPECT_EQ(out.exitCode, 0);
    std::string expected;
    for (const std::string& a : args) expected += a + "|";
    EXPECT_EQ(out.output, expected);

    EXPECT_EQ(runner.Run({"false"}).exitCode, 1);
    // A program that cannot be started is reported through started, apart from one that runs and
    // fails, such as false with code 1.
    EXPECT_FALSE(runner.Run({"/nonexistent/brasslyn-helper"}).started);
    EXPECT_EQ(FindOnPath("brasslyn-no-such-program"), "");
    EXPECT_EQ(FindOnPath("printf").front(), '/');
}

// Fixed paths, so the expected argument vectors do not depend on the machine. The systemd-run path
// must match the one RecordingRunner compares with, or no unit would be held.
const UserTimers::Tools kTools{"/usr/bin/systemd-run", "/usr/bin/systemctl", "/usr/bin/notify-send"};

// A runtime folder with a systemd folder inside, the sign of a user manager that Available looks
// for before it trusts the reply.
struct ManagerDir {
    TempDir runtime;
    ManagerDir() { std::filesystem::create_directories(runtime.path() / "systemd"); }
};

TEST(UserTimersTest, UnitNamesAndCalendarTimes) {
    std::string a = UserTimers::UnitPrefixFor("/home/player/.local/share/brasslyn");
    EXPECT_EQ(a.rfind("brasslyn-reminder-", 0), 0u) << a;
    // The name part is 18 characters, then come 8 for the data folder and a closing dash, 27 in
    // all, as in brasslyn-reminder-0000beef-. The dash separates the folder's part from the id
    // that UnitName appends.
    EXPECT_EQ(a.size(), std::string("brasslyn-reminder-").size() + 8 + 1) << a;
    EXPECT_EQ(a.back(), '-');
    EXPECT_EQ(UserTimers::UnitPrefixFor("/home/player/.local/share/brasslyn/"), a)
        << "one folder, one prefix";
    EXPECT_NE(UserTimers::UnitPrefixFor("/tmp/other-profile"), a) << "another data folder keeps its own";

    RecordingRunner runner;
    UserTimers timers(runner, a, kTools, "");
    EXPECT_EQ(timers.UnitName(42), a + "42");

    struct Case {
        LocalDateTime at;
        const char* text;
    };
    // Single digits must be padded with zeros: 9:03:07 on the 5th of January becomes 2027-01-05
    // 09:03:07.
    for (const Case& c : {Case{{2026, 12, 28, 21, 0, 0}, "2026-12-28 21:00:00"},
                          Case{{2027, 1, 5, 9, 3, 7}, "2027-01-05 09:03:07"},
                          Case{{2028, 2, 29, 0, 0, 0}, "2028-02-29 00:00:00"}})
        EXPECT_EQ(UserTimers::CalendarTime(c.at), c.text);
}

TEST(UserTimersTest, TitleAndTextArriveAsTheirOwnArgumentsWithNothingInterpreted) {
    struct Case {
        std::string title, body;
        std::string titleArg, bodyArg;  // as handed over: '$' doubled for the manager, '\' for notify-send
    };
    // A dollar sign is doubled in title and text alike, so $$ becomes four of them. A backslash is
    // doubled only in the text: the title back\slash stays as it is, while a typed \n in the text
    // becomes \\n and is shown as typed instead of breaking the line.
    const Case cases[] = {
        {R"(He said "come back")", "it's 'quoted'", R"(He said "come back")", "it's 'quoted'"},
        {"-rf --help", "--urgency=critical", "-rf --help", "--urgency=critical"},
        {"two\nlines", "first\nsecond", "two\nlines", "first\nsecond"},
        {"a; rm -rf ~", "x && y | z > /tmp/f", "a; rm -rf ~", "x && y | z > /tmp/f"},
        {"$(reboot) `id`", "$HOME ${HOME} $$", "$$(reboot) `id`", "$$HOME $${HOME} $$$$"},
        {"back\\slash", "not a \\n break", "back\\slash", "not a \\\\n break"},
    };
    ManagerDir dir;
    RecordingRunner runner;
    UserTimers timers(runner, "brasslyn-reminder-0000beef-", kTools, dir.runtime.path());
    int id = 1;
    for (const Case& c : cases) {
        runner.calls.clear();
        ASSERT_TRUE(timers.Add({id, {2030, 3, 4, 12, 0, 0}, c.title, c.body, "daily_reminder"}));
        // Add starts one program and nothing else: it does not ask first whether a manager runs or
        // which timers exist.
        ASSERT_EQ(runner.calls.size(), 1u);
        const std::vector<std::string>& argv = runner.calls[0];
        // The order matters as much as the words. The first double dash ends the options of
        // systemd-run and the second those of notify-send, so a title like "-rf --help" is taken
        // as text. The one-second accuracy keeps systemd from delaying the timer to group it with
        // others.
        std::vector<std::string> expected = {"/usr/bin/systemd-run",
                                             "--user",
                                             "--quiet",
                                             "--collect",
                                             "--unit=brasslyn-reminder-0000beef-" + std::to_string(id),
                                             "--description=Brasslyn reminder",
                                             "--on-calendar=2030-03-04 12:00:00",
                                             "--timer-property=AccuracySec=1s",
                                             "--timer-property=RemainAfterElapse=no",
                                             "--",
                                             "/usr/bin/notify-send",
                                             "--app-name=Brasslyn",
                                             "--category=daily_reminder",
                                             "--",
                                             c.titleArg,
                                             c.bodyArg};
        EXPECT_EQ(argv, expected) << c.title;
        ++id;
    }
}

TEST(UserTimersTest, OnlyOurTimersAreListedAndStopped) {
    ManagerDir dir;
    RecordingRunner runner;
    const std::string ours = "brasslyn-reminder-0000beef-";
    runner.units = {ours + "3.timer"};
    // Each line tests one way to misread the listing: a marker before the unit name, a foreign
    // timer, another profile's prefix, an id with a letter after it, and a unit of ours that is
    // not a timer. Only the first, id 7, counts.
    runner.extraListed = "\u25cf " + ours +
                         "7.timer loaded failed failed a failed one is still ours\n"
                         "backup.timer loaded active waiting Nightly backup\n"
                         "brasslyn-reminder-12345678-3.timer loaded active waiting another profile's\n" +
                         ours + "7x.timer loaded active waiting not a reminder of ours\n" + ours +
                         "9.service loaded active running a service, not a timer\n";
    UserTimers timers(runner, ours, kTools, dir.runtime.path());
    EXPECT_EQ(timers.ListOurs(), (std::vector<int>{3, 7}));

    // Listing names our prefix only, as a pattern handed to systemctl (no shell expands it).
    auto lists = runner.CallsOf("list-units");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].back(), ours + "*.timer");

    // The next plan wants 7 (already there) and 8 (new): 3 is stopped, 8 made, nothing else touched.
    std::atomic<bool> cancel{false};
    runner.calls.clear();
    // The result holds the ids the manager has afterwards, the kept 7 as well as the new 8, so the
    // caller knows which reminders it need not show itself.
    std::vector<int> held =
        timers.Sync({{7, {2030, 1, 2, 12}, "t", "b", ""}, {8, {2030, 1, 2, 21}, "t", "b", ""}}, cancel);
    EXPECT_EQ(held, (std::vector<int>{7, 8}));
    auto stops = runner.CallsOf("stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], (std::vector<std::string>{"/usr/bin/systemctl", "--user", "stop", ours + "3.timer"}));
    auto adds = runner.CallsOf("/usr/bin/systemd-run");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_NE(std::find(adds[0].begin(), adds[0].end(), "--unit=" + ours + "8"), adds[0].end());

    // Cancelling everything stops exactly ours.
    runner.calls.clear();
    // An empty plan means stop everything of ours. Timer 7 is listed through extraListed and 8 was
    // added by the last Sync, and both go in a single stop call.
    EXPECT_TRUE(timers.Sync({}, cancel).empty());
    stops = runner.CallsOf("stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], (std::vector<std::string>{"/usr/bin/systemctl", "--user", "stop", ours + "7.timer",
                                                  ours + "8.timer"}));
    EXPECT_TRUE(runner.CallsOf("/usr/bin/systemd-run").empty());
}

TEST(UserTimersTest, AUserManagerIsUsedOnlyWhereOneRuns) {
    // The folder and the reply must both agree. A running reply without the folder is not enough,
    // and neither is the folder with an offline or missing reply.
    struct Case {
        bool managerFolder;
        const char* state;
        bool available;
    };
    for (const Case& c :
         {Case{false, "running\n", false}, Case{true, "offline\n", false}, Case{true, "", false},
          Case{true, "running\n", true}, Case{true, "degraded\n", true}}) {
        TempDir runtime;
        if (c.managerFolder) std::filesystem::create_directories(runtime.path() / "systemd");
        RecordingRunner runner;
        runner.state = c.state;
        UserTimers timers(runner, "brasslyn-reminder-0000beef-", kTools, runtime.path());
        EXPECT_EQ(timers.Available(), c.available) << c.managerFolder << " " << c.state;
        // The answer is remembered: two questions may start at most one program.
        EXPECT_EQ(timers.Available(), c.available) << "asked once";
        EXPECT_LE(runner.calls.size(), 1u);
    }
    RecordingRunner runner;
    // Without a runtime folder the answer is known at once, so no program may be started at all.
    EXPECT_FALSE(UserTimers(runner, "p-", kTools, "").Available()) << "no XDG_RUNTIME_DIR";
    EXPECT_TRUE(runner.calls.empty());
}

// The desktop notifications over a recording user manager: the month's plan is handed over, what
// the manager holds is not posted by the game a second time, and cancelling removes our timers.
class DesktopRemindersTest : public ::testing::Test {
  protected:
    // Plays a launch of the game. The data folder and the runner outlive it, so pending reminders
    // and the manager's timers carry over, while the world, its trace and the clock start anew.
    void Open(bool withManager = true) {
        // The notifications were built on the database, world and clock, so they go first. The
        // database is closed before another one opens the same folder.
        notifications.reset();
        db.reset();
        world = std::make_unique<World>();
        world->trace().SetCapture(true);
        clock = std::make_unique<FakeClock>(*world);
        // Each launch starts at 9:00 on the same day, before every reminder the tests use. A test
        // that needs a later time must set the clock after Open and before Check.
        clock->Set({2030, 6, 10, 9, 0, 0});
        db = std::make_unique<Database>(data.path());
        // An empty path makes the timers report no manager, which leaves the posting to the game.
        auto timers =
            std::make_unique<UserTimers>(runner, "brasslyn-reminder-0000beef-", kTools,
                                         withManager ? manager.runtime.path() : std::filesystem::path());
        notifications = std::make_unique<DesktopNotifications>(*world, *db, *clock, main, std::move(timers));
    }
    // One check of the notifications, with the user manager's answer brought back.
    void Check() {
        // One step more than the sixty that make a second, so the check is due by the time Tick
        // runs.
        for (int i = 0; i < 61; ++i) world->StepFixed();  // the check runs once a second
        notifications->Tick();
        // Waits for the work on the timers before draining: the answer returns through the main
        // queue, and draining earlier could miss it and leave the notifications unaware of what
        // the manager holds.
        ASSERT_TRUE(notifications->WaitForTimers(std::chrono::seconds(20)));
        main.Drain();
    }
    // Tells who showed each reminder, "user_manager" or "game", in order. It reads the current
    // world's trace, so it counts only from the last Open.
    std::vector<std::string> Posts() {
        std::vector<std::string> by;
        for (auto& e : world->trace().CapturedOf("notification"))
            if (e["action"] == "post") by.push_back(e["by"]);
        return by;
    }
    // Keeps the order used in Open: notifications first, then the database they were built on.
    ~DesktopRemindersTest() override {
        notifications.reset();
        db.reset();
    }

    TempDir data;
    ManagerDir manager;
    RecordingRunner runner;
    MainQueue main;
    std::unique_ptr<World> world;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<Database> db;
    std::unique_ptr<DesktopNotifications> notifications;
};

TEST_F(DesktopRemindersTest, ThePlanGoesToTheManagerAndIsShownOnlyByIt) {
    Open();
    notifications->CancelAll();
    // The text starts with a dash and holds a command substitution, so it would go wrong if it
    // were read as an option or passed through a shell.
    int noon =
        notifications->Schedule({"Brasslyn", "-back to the range; $(now)", "daily", {2030, 6, 10, 12}});
    int evening = notifications->Schedule({"Brasslyn", "one more", "daily", {2030, 6, 10, 21}});
    Check();
    ASSERT_EQ(runner.CallsOf("/usr/bin/systemd-run").size(), 2u);
    EXPECT_EQ(runner.units,
              (std::vector<std::string>{"brasslyn-reminder-0000beef-" + std::to_string(noon) + ".timer",
                                        "brasslyn-reminder-0000beef-" + std::to_string(evening) + ".timer"}));

    // A later launch of the same month finds them there and makes nothing twice.
    Open();
    Check();
    // The count covers both launches, since the runner's calls were not cleared: still two means
    // the second launch added nothing.
    EXPECT_EQ(runner.CallsOf("/usr/bin/systemd-run").size(), 2u);

    // Noon passes with the game running: the manager shows it, the game only forgets it.
    clock->Set({2030, 6, 10, 12, 0, 5});
    Check();
    // The event names the manager as the one who showed it. A "game" entry here would mean the
    // player saw the reminder twice.
    EXPECT_EQ(Posts(), (std::vector<std::string>{"user_manager"}));
    ASSERT_EQ(notifications->Pending().size(), 1u);

    // The manager lost its timers (a reboot): the next launch hands the rest over again.
    runner.units.clear();
    Open();
    // Open has put the clock back to 9:00. Noon is already forgotten, so only the evening timer
    // may be made.
    clock->Set({2030, 6, 10, 13, 0, 0});
    Check();
    EXPECT_EQ(runner.units,
              (std::vector<std::string>{"brasslyn-reminder-0000beef-" + std::to_string(evening) + ".timer"}));

    // Cancelling removes ours and leaves the user's own.
    runner.extraListed = "backup.timer loaded active waiting Nightly backup\n";
    notifications->CancelAll();
    Check();
    EXPECT_TRUE(runner.units.empty());
    // Looks at every stop call of the whole test, not just the last one, and skips the three
    // leading words to reach the unit names.
    for (auto& stop : runner.CallsOf("stop"))
        for (size_t i = 3; i < stop.size(); ++i)
            EXPECT_EQ(stop[i].rfind("brasslyn-reminder-0000beef-", 0), 0u);
}

TEST_F(DesktopRemindersTest, RemindersKeptByAnEarlierVersionAreHandedOverToo) {
    {
        // The block closes this database before Open uses the same folder. The table is made by
        // hand with one row in it, so Open meets a reminder that it did not write itself.
        Database old(data.path());
        ASSERT_TRUE(
            old.Exec("CREATE TABLE pending_notifications(id INTEGER PRIMARY KEY AUTOINCREMENT, deliver_at "
                     "TEXT NOT NULL, "
                     "title TEXT NOT NULL, body TEXT NOT NULL, channel TEXT NOT NULL, small_icon TEXT NOT "
                     "NULL, large_icon "
                     "TEXT NOT NULL, badge INTEGER)"));
        ASSERT_TRUE(
            old.Exec("INSERT INTO pending_notifications(deliver_at, title, body, channel, small_icon, "
                     "large_icon) VALUES('2030-06-10T21:00:00', 'Brasslyn', 'kept', 'daily', '', '')"));
    }
    Open();
    ASSERT_EQ(notifications->Pending().size(), 1u);
    Check();
    // The kept row becomes a timer without being scheduled again, and from then on the manager is
    // the one to show it.
    EXPECT_EQ(runner.units.size(), 1u);
    clock->Set({2030, 6, 10, 21, 0, 1});
    Check();
    EXPECT_EQ(Posts(), (std::vector<std::string>{"user_manager"}));
}

TEST_F(DesktopRemindersTest, WithoutAManagerTheGameShowsThemAsBefore) {
    Open(/*withManager=*/false);
    notifications->Schedule({"Brasslyn", "back to the range", "daily", {2030, 6, 10, 12}});
    Check();
    EXPECT_TRUE(runner.calls.empty()) << "no program is started without a user manager";
    clock->Set({2030, 6, 10, 12, 0, 1});
    Check();
    // With no timer held elsewhere, the due reminder must be posted by the game, and just once.
    EXPECT_EQ(Posts(), (std::vector<std::string>{"game"}));
}

TEST_F(DesktopRemindersTest, WhatTheManagerRefusesIsShownByTheGame) {
    // The manager is present and answers, but systemd-run fails. The reminder must not count as
    // held, or nobody would show it when noon comes.
    runner.addFails = true;
    Open();
    notifications->Schedule({"Brasslyn", "back to the range", "daily", {2030, 6, 10, 12}});
    Check();
    clock->Set({2030, 6, 10, 12, 0, 1});
    Check();
    EXPECT_EQ(Posts(), (std::vector<std::string>{"game"}));
}

// The player's path: the game launched from its start-up scene on the first day it runs in a month
// plans the month, and every reminder of that plan is handed to the user manager.
TEST(RemindersRealPathTest, TheFirstLaunchOfTheMonthHandsThePlanToTheUserManager) {
    testing::RealGame game;
    // Wednesday the 28th of June 2028 at 13:05: 21:00 today, then 12:00 and 21:00 on the 29th and 30th.
    game.fakes.clock.Set({2028, 6, 28, 13, 5, 0});
    TempDir data;
    ManagerDir manager;
    RecordingRunner runner;
    MainQueue main;
    Database db(data.path());
    // Uses the game's own world and clock, so the reminders the game plans and the time they are
    // judged by belong together.
    DesktopNotifications desktop(
        *game.world, db, game.fakes.clock, main,
        std::make_unique<UserTimers>(runner, "brasslyn-reminder-0000beef-", kTools, manager.runtime.path()));
    // Must happen before Launch, so that the plan made during start-up reaches these notifications
    // and not the fakes.
    Platform(*game.world).notifications = &desktop;
    // Locals are destroyed in reverse order: this one goes before desktop, and game, declared
    // first, goes last. So the game is never left with a pointer to a destroyed object.
    struct Restore {
        World& world;
        ~Restore() { Platform(world).notifications = nullptr; }  // before `desktop` goes
    } restore{*game.world};

    game.Launch();
    ASSERT_TRUE(game.finger.Run(R"([{"wait": 2}])"));
    desktop.Tick();
    ASSERT_TRUE(desktop.WaitForTimers(std::chrono::seconds(20)));
    main.Drain();
    // The wait is longer than the second between two checks, so the next Tick looks at the
    // reminders again.
    ASSERT_TRUE(game.finger.Run(R"([{"wait": 1.1}])"));  // the plan came after the first pass
    desktop.Tick();
    ASSERT_TRUE(desktop.WaitForTimers(std::chrono::seconds(20)));
    main.Drain();

    std::vector<std::string> calendar;
    for (const auto& argv : runner.CallsOf("/usr/bin/systemd-run")) {
        // The option name with its equals sign is 14 characters, so what is left is the bare time,
        // such as 2028-06-28 21:00:00.
        for (const std::string& a : argv)
            if (a.rfind("--on-calendar=", 0) == 0) calendar.push_back(a.substr(14));
        // Guards the index arithmetic below: with fewer than three arguments the unsigned
        // subtraction would wrap around.
        ASSERT_GE(argv.size(), 3u);
        EXPECT_EQ(argv[argv.size() - 3], "--");
        EXPECT_EQ(argv[argv.size() - 2], "Brasslyn") << "the title";
        EXPECT_FALSE(argv.back().empty()) << "a reminder text";
    }
    // At 13:05 noon has passed, so the 28th gives one reminder and the 29th and 30th two each,
    // five in all. June ends there, and so does the plan.
    EXPECT_EQ(calendar,
              (std::vector<std::string>{"2028-06-28 21:00:00", "2028-06-29 12:00:00", "2028-06-29 21:00:00",
                                        "2028-06-30 12:00:00", "2028-06-30 21:00:00"}));
    // Five held units and not just five calls: the ids were all different and nothing was stopped
    // afterwards.
    EXPECT_EQ(runner.units.size(), 5u);
}

}  // namespace
}  // namespace brasslyn::platform_test
