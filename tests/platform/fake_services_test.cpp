/*
 * Drives the platform fakes through the interfaces game code calls and checks what comes back. A
 * typical test on the FakeWorld fixture applies a JSON step with Script, lets time pass with
 * Frames, then reads a service through p or looks at the events captured in the world's trace. The
 * fake clock moves with the world's time, so long waits are played out by stepping frames. Answers
 * to requests are expected on a later frame, which is why those tests step once before they look.
 * Tests without the fixture cover address filtering, calendar arithmetic, the scenario hook and
 * the checking of step keys.
 */
#include <gtest/gtest.h>

#include "engine/core/register.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "platform/fake/platform_keys.h"
#include "platform/platform_trace.h"
#include "tests/platform/platform_test_util.h"

namespace brasslyn {

// Writes down what a game component sees when the app is paused and resumed.
class PauseRecorder : public Component {
    BRASSLYN_CLASS(PauseRecorder, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    // Samples both clocks inside the handler, so the values show whether time had already moved
    // when it ran. Reading them after Script returns would give only the final time.
    void OnApplicationPause(bool paused) override {
        auto& p = Platform(world());
        seen.push_back({paused, p.clock->UtcNowMicros(), world().time().unscaledTimeMicros});
    }
    // Both times are in microseconds, one from the platform clock and one from the world, so a
    // test can check that they jump by the same amount.
    struct Seen {
        bool paused;
        int64_t utcMicros, unscaledMicros;
    };
    // One entry per call, in call order: a single trip to the background leaves two, the paused
    // one first.
    std::vector<Seen> seen;
};
BRASSLYN_REGISTER(PauseRecorder)

namespace platform_test {

namespace {

TEST_F(FakeWorld, BackgroundPausesThenMovesTheClocksThenResumes) {
    auto* recorder = world.CreateGameObject("Recorder")->AddComponent<PauseRecorder>();
    Frames(3);
    // Taken after the three frames and right before the step, so it equals the pause handler's
    // reading only if nothing moves the clock first.
    int64_t utcBefore = p.clock->UtcNowMicros();
    Script(R"({"background": 20})");
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_TRUE(recorder->seen[0].paused);
    EXPECT_FALSE(recorder->seen[1].paused);
    EXPECT_EQ(recorder->seen[0].utcMicros, utcBefore) << "the pause handlers run before time moves";
    // The equality is exact: 20,000,000 microseconds, with no extra frame counted in.
    EXPECT_EQ(recorder->seen[1].utcMicros - recorder->seen[0].utcMicros, 20 * kMicrosPerSecond);
    EXPECT_EQ(recorder->seen[1].unscaledMicros - recorder->seen[0].unscaledMicros, 20 * kMicrosPerSecond);
}

TEST_F(FakeWorld, BackgroundRunsAfterTheOtherKeysOfItsStep) {
    auto* recorder = world.CreateGameObject("Recorder")->AddComponent<PauseRecorder>();
    // "background" sorts before "clock"; the clock must still be set before the pause.
    Script(R"({"background": 60, "clock": "2026-12-28T13:05:00"})");
    ASSERT_EQ(recorder->seen.size(), 2u);
    // The pause reading is 13:05:00, the time this step sets, and the clock ends 60 seconds later
    // at 13:06:00. If the pause came first, the handler would see the time from before the step.
    EXPECT_EQ(LocalDateTime::FromEpochSeconds(recorder->seen[0].utcMicros / kMicrosPerSecond).ToString(),
              "2026-12-28T13:05:00");
    EXPECT_EQ(p.clock->LocalNow().ToString(), "2026-12-28T13:06:00");
}

TEST_F(FakeWorld, ClockFollowsTheWorldsRealTime) {
    // One second before midnight, so the sixty steps must carry into the next date. They have to
    // add up to at least a full second: steps of 16,666 microseconds would give 999,960 and leave
    // the text at 23:59:59.
    Script(R"({"clock": "2026-12-28T23:59:59"})");
    EXPECT_EQ(p.clock->LocalNow().Weekday(), 1);  // a Monday
    Frames(60);
    EXPECT_EQ(p.clock->LocalNow().ToString(), "2026-12-29T00:00:00");
}

TEST_F(FakeWorld, NetworkKeySetsReachability) {
    EXPECT_TRUE(p.reachability->HasNetwork()) << "the network is up by default";
    // The rows run in order on the same fakes, and each expects a status different from the one
    // before it, so an ignored key shows up as the old value.
    struct Case {
        const char* json;
        NetworkReachability expected;
    } cases[] = {
        {R"({"network": false})", NetworkReachability::NotReachable},
        {R"({"network": "mobile"})", NetworkReachability::ViaCarrierDataNetwork},
        {R"({"network": "none"})", NetworkReachability::NotReachable},
        {R"({"network": true})", NetworkReachability::ViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        Script(c.json);
        EXPECT_EQ(p.reachability->Status(), c.expected) << c.json;
    }
}

TEST_F(FakeWorld, CameraPermissionAnswersOnALaterFrame) {
    // Permission and device are separate answers: the last row grants access yet has no camera. In
    // the undetermined rows the answer key decides what the request brings.
    struct Case {
        const char* json;
        CameraPermission answer;
        bool device;
    } cases[] = {
        {"{}", CameraPermission::Authorized, true},
        {R"({"camera": "denied"})", CameraPermission::Denied, false},
        {R"({"camera": {"permission": "undetermined", "answer": "denied"}})", CameraPermission::Denied,
         false},
        {R"({"camera": {"permission": "undetermined", "answer": "granted"}})", CameraPermission::Authorized,
         true},
        {R"({"camera": {"permission": "granted", "camera": false}})", CameraPermission::Authorized, false},
    };
    for (const auto& c : cases) {
        // Each row needs permission state that no earlier request has touched, so the fakes are
        // installed anew. The fixture's fakes reference was bound before this, hence the lookups
        // through Platform(world).
        UseFakes(world);
        auto& fresh = *Platform(world).fakes;
        // Apply returns an error text or nothing, so a false result means the step was accepted.
        ASSERT_FALSE(fresh.Apply(nlohmann::json::parse(c.json)));
        std::optional<CameraPermission> got;
        // The callback writes to a local by reference, so it must run before this round of the
        // loop ends. The single frame below is what delivers it.
        Platform(world).camera->RequestPermission([&](CameraPermission answer) { got = answer; });
        EXPECT_FALSE(got) << c.json << ": never inside the call";
        Frames(1);
        ASSERT_TRUE(got) << c.json;
        EXPECT_EQ(*got, c.answer) << c.json;
        EXPECT_EQ(Platform(world).camera->CurrentDevice().has_value(), c.device) << c.json;
    }
}

TEST_F(FakeWorld, TorchAndHapticsEmitTheirTraceEvents) {
    auto device = p.camera->CurrentDevice();
    ASSERT_TRUE(device) << "a torch by default";
    EXPECT_TRUE(p.camera->SetTorch(*device, true));
    EXPECT_TRUE(p.camera->SetTorch(*device, false));
    p.haptics->ImpactMedium();
    Script(R"({"haptics": false})");
    p.haptics->ImpactMedium();
    auto torch = world.trace().CapturedOf("torch");
    ASSERT_EQ(torch.size(), 2u);
    EXPECT_EQ(torch[0]["on"], true);
    EXPECT_EQ(torch[1]["on"], false);
    auto haptic = world.trace().CapturedOf("haptic");
    // A suppressed vibration is still traced, with delivered set to false, so two calls give two
    // events, one from each side of the Script step.
    ASSERT_EQ(haptic.size(), 2u);
    EXPECT_EQ(haptic[0]["delivered"], true);
    EXPECT_EQ(haptic[1]["delivered"], false) << "the global switch decides";
}

TEST_F(FakeWorld, ShareUrlAndToastAreTraced) {
    p.share->Share("Brasslyn", "https://example.org/app?id=brasslyn");
    // The market link is accepted and the file address refused. Only the accepted one may leave a
    // url event, so two calls must give one entry.
    EXPECT_TRUE(p.urls->OpenUrl("market://details?id=com.example.brasslyn"));
    EXPECT_FALSE(p.urls->OpenUrl("file:///etc/passwd"));
    p.toast->Show("Ads not ready yet!");
    auto share = world.trace().CapturedOf("share");
    ASSERT_EQ(share.size(), 1u);
    EXPECT_EQ(share[0]["subject"], "Brasslyn");
    auto urls = world.trace().CapturedOf("url");
    ASSERT_EQ(urls.size(), 1u) << "a refused address is not opened";
    EXPECT_EQ(world.trace().CapturedOf("toast").at(0)["text"], "Ads not ready yet!");
}

TEST(SafeUrl, PassesOnlyWebMailAndStoreLinks) {
    // Accepted addresses come back unchanged, except the market link, which is rewritten to the
    // store's web page with the same id. Among the refused ones are shell characters, a space
    // inside the host, other schemes and a scheme with nothing after it.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"http://example.org", "http://example.org"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"market://details?id=com.example.game",
         "https://play.google.com/store/apps/details?id=com.example.game"},
        {"market://details?id=x;rm -rf", ""},
        {"https://example.org/$(reboot)'", ""},
        {"https://exa mple.org", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeUrl(c.in), c.out) << c.in;
}

struct FetchCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // googletest accepts there.
    const char* name;
    const char* script;
    FetchTaskOutcome task;
    LastFetchStatus status;
    FetchFailureReason reason;
    double interval;  // ads_interval_android after Activate
};

// Joins the fixture and the parameter in one class, so each FetchCase runs on its own world and no
// fetch result carries over to the next row.
class RemoteConfigOutcomes : public FakeWorld, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigOutcomes, ReportTheOutcomeAndServeOnlyWhatSucceeded) {
    const FetchCase& c = GetParam();
    // The value GetNumber must fall back to in the rows where no fetched value may be served.
    p.remoteConfig->SetDefaults({{"ads_interval_android", 15}});
    Script(c.script);
    std::optional<FetchTaskOutcome> task;
    p.remoteConfig->FetchAsync(0, [&](FetchTaskOutcome o) { task = o; });
    EXPECT_FALSE(task);
    Frames(1);
    ASSERT_TRUE(task);
    EXPECT_EQ(*task, c.task);
    FetchInfo info = p.remoteConfig->Info();
    EXPECT_EQ(info.status, c.status);
    EXPECT_EQ(info.failureReason, c.reason);
    if (c.reason == FetchFailureReason::Throttled) {
        // The clock has not moved since the answer came, so the difference is exact. An end time
        // counted from the FetchAsync call would be one frame short of 120 seconds.
        EXPECT_EQ(info.throttledEndTimeUtcMicros - p.clock->UtcNowMicros(), 120 * kMicrosPerSecond);
    }
    // Called in every row, also after a failed or pending fetch: there it must not bring the
    // scripted 30.9 into use.
    p.remoteConfig->Activate();
    EXPECT_EQ(p.remoteConfig->GetNumber("ads_interval_android"), c.interval);
}

// Throttled, Failure and Pending script 30.9 as well, so reading 15 proves that the value was held
// back and not merely absent. Throttled and Failure agree in task outcome and status and differ
// only in the reason. The fraction in 30.9 shows that the number is not cut to an integer.
INSTANTIATE_TEST_SUITE_P(
    Fake, RemoteConfigOutcomes,
    ::testing::Values(
        FetchCase{"NothingNewByDefault", "{}", FetchTaskOutcome::Completed, LastFetchStatus::Success,
                  FetchFailureReason::None, 15},
        FetchCase{"Success", R"({"remoteConfig": {"values": {"ads_interval_android": 30.9}}})",
                  FetchTaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None, 30.9},
        FetchCase{"Throttled",
                  R"({"remoteConfig": {"values": {"ads_interval_android": 30.9}, "outcome": "throttled",
                                    "throttleSeconds": 120}})",
                  FetchTaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, 15},
        FetchCase{"Failure",
                  R"({"remoteConfig": {"values": {"ads_interval_android": 30.9}, "outcome": "failure"}})",
                  FetchTaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, 15},
        FetchCase{"Pending",
                  R"({"remoteConfig": {"values": {"ads_interval_android": 30.9}, "outcome": "pending"}})",
                  FetchTaskOutcome::Canceled, LastFetchStatus::Pending, FetchFailureReason::None, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeWorld, AnalyticsAttributionAndSocialAreRecordedAndTraced) {
    std::optional<DependencyStatus> status;
    p.analytics->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    Frames(1);
    EXPECT_EQ(status, DependencyStatus::Available);
    p.analytics->LogEvent("handgun_selected", {{"guns", std::string("Glock")}});
    p.attribution->LogEvent("af_inters_logicgame", {});
    p.social->ActivateApp();
    auto events = world.trace().CapturedOf("analytics");
    // Three services write the same event type and are told apart by the service field. A count of
    // three also shows that the dependency check adds no event of this type.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["service"], "analytics");
    EXPECT_EQ(events[0]["params"]["guns"], "Glock");
    EXPECT_EQ(events[1]["service"], "attribution");
    EXPECT_EQ(events[2]["service"], "social");

    Script(R"({"dependencies": "unavailable"})");
    p.analytics->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    Frames(1);
    // The variable still holds Available from the first check, so this also fails if the second
    // callback never runs.
    EXPECT_NE(status, DependencyStatus::Available);
}

TEST_F(FakeWorld, NotificationsKeepTheScheduleInOrderAndPostWhatFallsDue) {
    Script(R"({"clock": "2026-12-28T13:05:00"})");
    auto at = [](const char* t) { return *LocalDateTime::Parse(t); };
    p.notifications->Initialize({{"daily", "Daily", "Reminders"}});
    // The later reminder goes in first, so finding "a" at the front shows that Pending orders by
    // due time and not by insertion.
    p.notifications->Schedule({"Brasslyn", "b", "daily", at("2026-12-29T12:00:00"), "", "", {}});
    p.notifications->Schedule({"Brasslyn", "a", "daily", at("2026-12-28T21:00:00"), "", "", {}});
    auto pending = p.notifications->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.body, "a");

    Script(R"({"background": 28800})");  // 8 h: past 21:00
    // The clock now stands at 21:05 on the 28th, so "a" is due while "b", at 12:00 the next day,
    // stays pending. The frame lets the due one reach the tray.
    Frames(1);
    EXPECT_EQ(p.notifications->Pending().size(), 1u);
    EXPECT_EQ(fakes.notifications.tray.size(), 1u);
    p.notifications->ClearTray();
    EXPECT_TRUE(fakes.notifications.tray.empty());
    p.notifications->CancelAll();
    EXPECT_TRUE(p.notifications->Pending().empty());

    // Two reminders were scheduled but only one post is expected, because CancelAll drops "b"
    // before its time. The channels entry comes from Initialize.
    std::vector<std::string> actions;
    for (const auto& e : world.trace().CapturedOf("notification")) actions.push_back(e["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"channels", "schedule", "schedule", "post", "clear_tray",
                                                 "cancel_all"}));

    EXPECT_FALSE(p.notifications->OpenedFromNotification());
    Script(R"({"openedFromNotification": true})");
    EXPECT_TRUE(p.notifications->OpenedFromNotification());
}

// The tray looks again only when the next reminder can be due: each reminder must still land in
// the frame its second comes, also after a wait longer than a minute.
TEST_F(FakeWorld, EachReminderIsPostedInTheFrameItsSecondComes) {
    Script(R"({"clock": "2026-12-28T13:05:00"})");
    auto at = [](const char* t) { return *LocalDateTime::Parse(t); };
    p.notifications->Schedule({"Brasslyn", "a", "daily", at("2026-12-28T13:05:03"), "", "", {}});
    p.notifications->Schedule({"Brasslyn", "b", "daily", at("2026-12-28T13:07:03"), "", "", {}});
    p.notifications->Schedule({"Brasslyn", "c", "daily", at("2026-12-28T13:07:05"), "", "", {}});
    std::vector<std::string> postedAt;  // the clock in the frame each one reached the tray
    // The limit is 10,800 frames, three minutes at 60 frames a second. The last reminder is due
    // after 125 seconds, and the bound ends the loop if one never arrives.
    for (int f = 0; f < 60 * 60 * 3 && postedAt.size() < 3; ++f) {
        Frames(1);
        // Nothing clears the tray here, so more entries than noted times means that one arrived in
        // this frame.
        if (fakes.notifications.tray.size() > postedAt.size()) {
            postedAt.push_back(p.clock->LocalNow().ToString());
            // The first frame at or past a whole second is less than one step into it, and the
            // frame after that is at least one step in.
            int64_t intoSecond = p.clock->UtcNowMicros() % kMicrosPerSecond;
            EXPECT_LT(intoSecond, kFixedStepMicros) << "posted a frame late, at " << postedAt.back();
        }
    }
    EXPECT_EQ(postedAt, (std::vector<std::string>{"2026-12-28T13:05:03", "2026-12-28T13:07:03",
                                                  "2026-12-28T13:07:05"}));
}

TEST(LocalDateTime, ParsesWeekdaysAndRoundTrips) {
    // Weekdays count from Sunday as 0, so the Saturday in the first row is 6. Seconds may be left
    // out of the text. The last row lies before 1970, so the round trip must also hold for a
    // negative count of seconds.
    struct Case {
        const char* text;
        int weekday;
    } cases[] = {{"2000-01-01T00:00", 6},
                 {"2024-02-29T12:30:15", 4},
                 {"2026-12-28T13:05:00", 1},
                 {"1969-12-31T23:59", 3}};
    for (const auto& c : cases) {
        auto t = LocalDateTime::Parse(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->Weekday(), c.weekday) << c.text;
        EXPECT_EQ(LocalDateTime::FromEpochSeconds(t->ToEpochSeconds()), *t) << c.text;
    }
    // One flaw each: a day that 2023 does not have, no time part, hour 24, text after the end, and
    // no text.
    for (const char* bad :
         {"2023-02-29T10:00", "2026-12-28", "2026-12-28T24:00", "2026-12-28T13:05:00junk", ""})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 2100 is divisible by 100 but not by 400, so it is no leap year although 4 divides it.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(LocalDateTime::Parse("2026-12-31T23:00")->AddSeconds(3600).ToString(), "2027-01-01T00:00:00");
}

}  // namespace

}  // namespace platform_test

}  // namespace brasslyn

namespace brasslyn::platform_test {
namespace {

TEST(PlatformParticipant, HeadlessRunsGetTheFakesAndTheScenarioStepScriptsThem) {
    World world;  // headless by default
    TempDir dir;
    OpenGameServices(world, dir.path().string());
    ASSERT_NE(Platform(world).fakes, nullptr);
    ScenarioHooks hooks;
    InstallScenarioHooks(world, hooks);
    ASSERT_TRUE(hooks.setPlatform);
    EXPECT_FALSE(hooks.setPlatform(nlohmann::json::parse(R"({"network": false})")));
    EXPECT_FALSE(Platform(world).reachability->HasNetwork());
    // The misspelt key must be refused by name, and the network state set by the step before it
    // must still show in the dump.
    auto error = hooks.setPlatform(nlohmann::json::parse(R"({"netwrok": false})"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("netwrok"), std::string::npos);
    EXPECT_EQ(DumpState(world)["platform"]["device"]["network"], false);
}

// Every key of the step: a bad value fails the step naming that key, and nothing of the step lands.
TEST(PlatformKeys, ABadValueNamesItsKeyAndAppliesNothing) {
    World world;
    UseFakes(world);
    FakePlatform& fakes = *Platform(world).fakes;
    // Walks the table of keys itself, so a key added there is covered without a change here. No
    // step may land, which keeps the defaults in place for the next round.
    for (const PlatformKey& key : PlatformKeys()) {
        // A good value shares the step with the bad one. If keys were applied while they are being
        // checked, haptics could already be off when the error is found.
        nlohmann::json step = {{"haptics", false}, {key.name, {{"nope", 1}}}};
        // Haptics cannot be both the good and the bad key, so here network is the good one and a
        // string stands where a boolean belongs.
        if (key.name == "haptics") step = {{"network", false}, {"haptics", "off"}};
        auto error = fakes.Apply(step);
        ASSERT_TRUE(error) << key.name;
        EXPECT_NE(error->find("\"" + key.name + "\""), std::string::npos) << *error;
        EXPECT_TRUE(fakes.device.State()["haptics"]["active"].get<bool>()) << key.name;
        EXPECT_TRUE(Platform(world).reachability->HasNetwork()) << key.name;
    }
    auto unknown = fakes.Apply({{"netwrok", false}});
    ASSERT_TRUE(unknown);
    // The error for an unknown key has to list every valid name, so the writer of a script can see
    // the right spelling.
    for (const PlatformKey& key : PlatformKeys())
        EXPECT_NE(unknown->find(key.name), std::string::npos) << *unknown;
}

}  // namespace
}  // namespace brasslyn::platform_test
