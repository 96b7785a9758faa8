// The first start of the handgun mode through the real binary, scenes and content: loading bar,
// menu, the tutorial walked step by step with taps and the swipe, the final shot, the machine-gun
// mode unlocked in the saved profile, the selection with the new-mode popup; then a second start,
// which opens the selection at once and finds the mode open in the menu.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/scenario/script_run.h"

namespace brasslyn {
namespace {

using nlohmann::json;

std::vector<std::string> Shown(const std::vector<json>& trace, const std::string& ev) {
    std::vector<std::string> out;
    for (auto& e : trace)
        if (e["ev"] == ev && e["shown"] == true) out.push_back(e["name"]);
    return out;
}

// Every tutorial step, as a player does it: the customising taps, the magazine, a swipe down the
// slide, the safety, the trigger. Each waits long enough for the piece to finish.
constexpr const char* kTutorialSteps = R"(
    {"tap": "ScreenTutorial.btnSelectReloadPart"}, {"wait": 0.3},
    {"tap": "ScreenTutorial.btnSelectReloadPartColor"}, {"wait": 1},
    {"tap": "ScreenTutorial.btnSelectBody"}, {"wait": 0.3},
    {"tap": "ScreenTutorial.btnSelectBodyColor"}, {"wait": 1},
    {"tap": "ScreenTutorial.btnStart"}, {"wait": 0.3},
    {"tap": "ScreenTutorial.btnReload"}, {"wait": 1.5},
    {"drag": "ScreenTutorial.btnReloadTrigger", "by": [0, -150], "seconds": 0.2}, {"wait": 1.2},
    {"tap": "ScreenTutorial.btnSafe"}, {"wait": 1.5},
    {"tap": "ScreenTutorial.btnTrigger"}, {"wait": 2}
)";

struct Played {
    std::vector<json> trace;
    json state;
};

struct TutorialPath : ::testing::Test {
    testing::TempDir dir{"tutorial-path"};
    std::filesystem::path data = dir.path() / "data";

    Played Play(const std::string& name, const std::string& steps) {
        auto script = dir.path() / (name + ".script.json");
        std::ofstream(script) << "[" << steps << "]";
        auto trace = dir.path() / (name + ".jsonl");
        auto state = dir.path() / (name + ".json");
        testing::RunResult r =
            testing::RunBrasslyn("--headless --script '" + script.string() + "' --trace '" + trace.string() +
                                 "' --state-out '" + state.string() + "' --data-dir '" + data.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(state);
        return {testing::ReadTrace(trace), json::parse(in, nullptr, false)};
    }
    static std::string IntoHandgunMode() {
        return R"({"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},)";
    }
};

TEST_F(TutorialPath, FirstStartTeachesTheGunAndOpensTheMachineGunMode) {
    Played first = Play("first", IntoHandgunMode() + kTutorialSteps);

    // Every step came, in order, and the shot followed the last one.
    std::vector<std::string> hints;
    double shotAt = -1, selectAt = -1;
    for (auto& e : first.trace) {
        if (e["ev"] == "tutorial" && e.contains("hint")) hints.push_back(e["hint"]);
        if (e["ev"] == "tutorial" && e.contains("shot")) shotAt = e["t"];
        if (e["ev"] == "screen" && e["name"] == "ScreenSelect" && e["shown"] == true) selectAt = e["t"];
        if (e["ev"] == "log" && e["message"].get<std::string>().starts_with("Tutorial"))
            ADD_FAILURE() << e.dump();
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"StepSelectSlide", "StepSlideColor", "StepSelectFrame",
                                               "StepFrameColor", "StepStart", "StepMagazine", "StepRack",
                                               "StepSafety", "StepTrigger"}));
    ASSERT_GT(shotAt, 0) << "the tutorial gun fired";
    EXPECT_GT(selectAt, shotAt);

    // What the player heard and felt: the magazine, the slide, the shot with its pulse.
    std::vector<std::string> sounds;
    bool pulseWithShot = false;
    for (auto& e : first.trace) {
        if (e["ev"] == "sound" && e["name"].get<std::string>().starts_with("sounds/handgun/"))
            sounds.push_back(e["name"]);
        if (e["ev"] == "haptic" && e["t"] == shotAt) pulseWithShot = true;
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/handgun/Cz75_reload_in", "sounds/handgun/Cz75_lock",
                                                "sounds/handgun/Cz75_shot"}));
    EXPECT_TRUE(pulseWithShot);

    EXPECT_EQ(Shown(first.trace, "screen"), (std::vector<std::string>{"ScreenTutorial", "ScreenSelect"}));
    EXPECT_EQ(Shown(first.trace, "popup"), (std::vector<std::string>{"PopupNewModeUnlock"}));
    ASSERT_TRUE(first.state.is_object());
    EXPECT_EQ(first.state["screens"], json::array({"ScreenSelect"}));
    EXPECT_EQ(first.state["popups"], json::array({"PopupNewModeUnlock"}));
    EXPECT_EQ(first.state["prefs"]["Full_Tutorial"], 1);
    // The saved profile has every piece won, so the machine-gun mode is open.
    int pieces = 0;
    for (auto& c : first.state["records"]["DataUser"]["gunChallengeList"])
        if (c["hasPiece"] == true) {
            ++pieces;
            EXPECT_EQ(c["isPassed"], true) << c.dump();
        }
    EXPECT_GT(pieces, 0);

    // The second start skips the tutorial, and the menu announces the open mode.
    Played second = Play("second", IntoHandgunMode() + R"({"wait": 0.5})");
    EXPECT_EQ(Shown(second.trace, "screen"), (std::vector<std::string>{"ScreenSelect"}));
    int unlockEvents = 0;
    for (auto& e : second.trace) unlockEvents += e["ev"] == "analytics" && e["name"] == "unlock_new_mode";
    EXPECT_EQ(unlockEvents, 1);
}

TEST_F(TutorialPath, LeavingMidwayKeepsTheMachineGunModeLockedAndSkipsTheTutorialNextTime) {
    // Three steps in, the player quits.
    Play("leave", IntoHandgunMode() + R"(
        {"tap": "ScreenTutorial.btnSelectReloadPart"}, {"wait": 0.3},
        {"tap": "ScreenTutorial.btnSelectReloadPartColor"}, {"wait": 1},
        {"quit": true})");
    Played next = Play("next", IntoHandgunMode() + R"({"wait": 0.5})");
    EXPECT_EQ(Shown(next.trace, "screen"), (std::vector<std::string>{"ScreenSelect"}));
    EXPECT_TRUE(Shown(next.trace, "popup").empty());
    bool anyLocked = false;
    for (auto& c : next.state["records"]["DataUser"]["gunChallengeList"])
        anyLocked |= c["hasPiece"] == true && c["isPassed"] == false;
    EXPECT_TRUE(anyLocked) << "the machine-gun mode stays locked";
    for (auto& e : next.trace) EXPECT_FALSE(e["ev"] == "analytics" && e["name"] == "unlock_new_mode");
}

}  // namespace
}  // namespace brasslyn
