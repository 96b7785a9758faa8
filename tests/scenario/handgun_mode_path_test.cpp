// The handgun mode from start to the shooting view, through the real binary, scenes and screens:
// loading bar, menu, the selection, the customising view and the shooting view, for a player who
// has had the tutorial (tests/tutorial walks through it); a second run on the same data folder
// opens the selection again.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/scenario/script_run.h"

namespace brasslyn {
namespace {

// The screens shown, in order.
std::vector<std::string> ScreensShown(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> out;
    for (auto& e : trace)
        if (e["ev"] == "screen" && e["shown"] == true) out.push_back(e["name"]);
    return out;
}

TEST(HandgunModePath, FromTheLoadingBarToTheShootingView) {
    testing::TempDir dir("handgun-path");
    auto script = dir.path() / "path.json";
    std::ofstream(script) << R"([
        {"pref": {"Full_Tutorial": 1}},
        {"wait": 11},
        {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},
        {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5},
        {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5},
        {"tap": "ScreenSelect.btnSelect"}, {"wait": 2},
        {"tap": "ScreenInGame.OnBtnSilencerClick"}, {"wait": 1},
        {"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2}
    ])";
    auto data = dir.path() / "data";
    auto run = [&](const std::string& name) {
        auto trace = dir.path() / (name + ".jsonl");
        auto state = dir.path() / (name + ".json");
        testing::RunResult r =
            testing::RunBrasslyn("--headless --script '" + script.string() + "' --trace '" + trace.string() +
                                 "' --state-out '" + state.string() + "' --data-dir '" + data.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(state);
        return std::make_pair(testing::ReadTrace(trace), nlohmann::json::parse(in, nullptr, false));
    };

    auto [trace, state] = run("first");
    std::vector<std::string> scenes;
    for (auto& e : trace)
        if (e["ev"] == "scene" && e["state"] == "active") scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Menu", "HandGun"}));
    EXPECT_EQ(ScreensShown(trace), (std::vector<std::string>{"ScreenSelect", "ScreenInGame"}));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scene"]["name"], "HandGun");
    EXPECT_EQ(state["gun"]["gunType"], "Beretta92") << "the third gun of the carousel";
    EXPECT_EQ(state["prefs"]["Full_Tutorial"], 1);

    // The second visit opens the selection at once.
    auto [again, stateAgain] = run("second");
    std::vector<std::string> shown = ScreensShown(again);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "ScreenSelect");
}

}  // namespace
}  // namespace brasslyn
