// What a player (or a script standing in for one) meets around the guns, through the real game:
// a first launch on any date, loads during start-up, the screen size of a headless run, and the
// rating popup's ways out.
#include <gtest/gtest.h>

#include "tests/realpath/real_run.h"

namespace brasslyn::testing {
namespace {

// The run's reminder events of one action ("schedule", "post"...), in order.
std::vector<Json> Notifications(const RealRun& run, const char* action) {
    std::vector<Json> out;
    for (const Json& n : RealRun::Of(run.trace, "notification"))
        if (n["action"] == action) out.push_back(n);
    return out;
}

TEST(LaunchState, LeadingPlatformAndPrefStepsAreTheDeviceAtLaunch) {
    // Monday the 28th of December at 13:05: today gets 21:00 only, and December is stored.
    RealRun run = RunGame(Json::parse(R"([
        {"platform": {"clock": "2026-12-28T13:05:00"}},
        {"pref": {"Full_Tutorial": 1}},
        {"wait": 0.5}
    ])"),
                          "launch");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    std::vector<Json> scheduled = Notifications(run, "schedule");
    ASSERT_FALSE(scheduled.empty());
    EXPECT_EQ(scheduled.front()["time"], "2026-12-28T21:00:00");
    EXPECT_EQ(scheduled.back()["time"], "2026-12-31T21:00:00");
    int month = 0, year = 0;
    for (const Json& p : RealRun::Of(run.trace, "pref")) {
        if (p["key"] == "monthNoti") month = p["value"];
        if (p["key"] == "YeahNoti") year = p["value"];
    }
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2026);
}

TEST(LaunchState, AReminderDueWhileTheGameRunsReachesTheTrayInItsSecond) {
    // Launched five seconds before the evening reminder: it is scheduled at start-up and posted
    // in the first frame of 21:00:00, not a frame later.
    RealRun run = RunGame(Json::parse(R"([
        {"platform": {"clock": "2026-12-28T20:59:55"}},
        {"pref": {"Full_Tutorial": 1}},
        {"wait": 7}
    ])"),
                          "reminder-due");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    std::vector<Json> posted = Notifications(run, "post");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["time"], "2026-12-28T21:00:00");
    double at = posted[0]["rt"];
    EXPECT_GE(at, 5.0);
    EXPECT_LT(at, 5.0 + 1.0 / 60) << "posted a frame late";
}

TEST(LaunchState, ALoadWhileStartUpHoldsTheMenuIsRefusedAndOneAfterItLands) {
    RealRun early = RunGame(Json::parse(R"([{"wait": 1}, {"load": "HandGun"}, {"wait": 1}])"), "early-load");
    EXPECT_EQ(early.result.exitCode, 1);
    EXPECT_NE(early.result.output.find("step 2"), std::string::npos) << early.result.output;
    EXPECT_NE(early.result.output.find("is held back"), std::string::npos) << early.result.output;

    RealRun late = RunGame(Json::parse(R"([{"wait": 11}, {"load": "HandGun"}, {"wait": 0.5}])"), "late-load");
    ASSERT_EQ(late.result.exitCode, 0) << late.result.output;
    std::vector<std::string> active;
    for (const Json& s : RealRun::Of(late.trace, "scene"))
        if (s["state"] == "active") active.push_back(s["name"]);
    EXPECT_EQ(active, (std::vector<std::string>{"Start", "Menu", "HandGun"}));
}

// The width and height in a PNG's header.
std::pair<int, int> PngSize(const std::string& file) {
    std::string bytes = ReadText(file);
    if (bytes.size() < 24) return {0, 0};
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

TEST(LaunchState, HeadlessRunsHonourTheWindowSize) {
    TempDir dir("shot-size");
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
        std::string shot = dir / (std::to_string(w) + ".png");
        Json steps = Json::parse(R"([{"wait": 0.2}])");
        steps.push_back({{"screenshot", shot}});
        RealRun run =
            RunGame(steps, "size", "--width " + std::to_string(w) + " --height " + std::to_string(h));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        EXPECT_EQ(PngSize(shot), std::make_pair(w, h));
    }
}

bool Shown(const std::vector<Json>& trace, const std::string& popup) {
    bool shown = false;
    for (const Json& e : RealRun::Of(trace, "popup"))
        if (e["name"] == popup) shown = e["shown"];
    return shown;
}

TEST(RateUsRealPath, TheRatingPopupCanBeLeftWithoutRating) {
    // It opens by itself on the first return to the selection; "Not now" closes it.
    Json steps = ToHandgunSelection();
    Append(steps, PickGun(2, 0));
    Append(steps, Json::parse(R"([{"tap": "ScreenInGame.OnBtnHomeClick"}, {"wait": 1}])"));
    Append(steps, Phase("offered"));
    Append(steps, Json::parse(R"([{"tap": "RateUs.OnBtnNotNowClick"}, {"wait": 1}])"));
    Append(steps, Phase("declined"));
    // Over the settings, the back key closes it and leaves the settings open.
    Append(steps, Json::parse(R"([
        {"tap": "ScreenSelect.OnBtnSettingClick"}, {"wait": 1},
        {"tap": "PopupSetting.OnBtnRateClick"}, {"wait": 1},
        {"key": "back"}, {"wait": 1}
    ])"));
    RealRun run = RunGame(steps, "rate");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;

    std::vector<Json> upToOffer;
    for (const Json& e : run.trace) {
        if (e.value("ev", "") == "pref" && e.value("key", "") == "test_phase" && e["value"] == "offered")
            break;
        upToOffer.push_back(e);
    }
    EXPECT_TRUE(Shown(upToOffer, "RateUs")) << "offered on the first return to the selection";
    bool closed = false;
    for (const Json& e : RealRun::Of(run.Phase("offered"), "popup"))
        closed |= e["name"] == "RateUs" && e["shown"] == false;
    EXPECT_TRUE(closed) << "Not now closes it";
    std::vector<Json> over = run.Phase("declined");
    EXPECT_FALSE(Shown(over, "RateUs")) << "the back key closes it";
    EXPECT_TRUE(Shown(over, "PopupSetting")) << "and leaves the settings open";
    int rateShown = 0;
    for (const Json& e : RealRun::Of(over, "popup")) rateShown += e["name"] == "RateUs" && e["shown"] == true;
    EXPECT_EQ(rateShown, 1) << "the settings' rate button opened it";
}

}  // namespace
}  // namespace brasslyn::testing
