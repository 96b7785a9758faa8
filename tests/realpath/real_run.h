#pragma once
// The game as a player meets it: the built executable from the start-up scene with the shipped
// content, driven by a scenario script, and what its trace says happened. Scripts are built from
// the steps a player takes (start-up to the handgun selection, picking and unlocking a gun, loading
// it) and marked into phases with a "pref" step on the key "test_phase", which the trace records.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/run_binary.h"
#include "tests/support/temp_dir.h"

namespace brasslyn::testing {

using Json = nlohmann::json;

// One run of the game on a fresh data folder.
struct RealRun {
    RunResult result;
    std::vector<Json> trace;

    // The trace events between the phase marker `from` and the next marker (or the end).
    std::vector<Json> Phase(const std::string& name) const {
        std::vector<Json> out;
        bool in = false;
        for (const Json& e : trace) {
            if (e.value("ev", "") == "pref" && e.value("key", "") == "test_phase") {
                in = e["value"] == name;
                continue;
            }
            if (in) out.push_back(e);
        }
        return out;
    }
    static std::vector<Json> Of(const std::vector<Json>& events, const std::string& ev) {
        std::vector<Json> out;
        for (const Json& e : events)
            if (e.value("ev", "") == ev) out.push_back(e);
        return out;
    }
    // Error lines that say the real scenes lack something they need.
    std::vector<std::string> MissingThings() const {
        static const char* const kFaults[] = {"Missing Prefab", "Cant spawn", "has no gun template",
                                              "has no GunController", "no art for casing"};
        std::vector<std::string> out;
        for (const Json& e : Of(trace, "log"))
            for (const char* f : kFaults)
                if (e.value("message", "").find(f) != std::string::npos) out.push_back(e["message"]);
        return out;
    }
};

inline RealRun RunGame(const Json& steps, const std::string& name, const std::string& extraArgs = "") {
    TempDir dir("real-" + name);
    auto script = dir.path() / "script.json";
    auto trace = dir.path() / "trace.jsonl";
    WriteText(script, steps.dump(1));
    RealRun run;
    run.result = RunBrasslyn("--headless --script '" + script.string() + "' --trace '" + trace.string() +
                             "' --data-dir '" + (dir.path() / "data").string() + "' " + extraArgs);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) run.trace.push_back(Json::parse(line));
    return run;
}

// ---- the steps a player takes

inline void Append(Json& steps, const Json& more) {
    for (const Json& s : more) steps.push_back(s);
}
// A one-step script that marks where a phase begins.
inline Json Phase(const std::string& name) {
    Json step;
    step["pref"]["test_phase"] = name;
    return Json::array({step});
}

// A returning player (the tutorial is done) whose rewarded ads play and pay: from launch through
// the loading bar and the menu to the handgun selection.
inline Json ToHandgunSelection() {
    return Json::parse(R"([
        {"pref": {"Full_Tutorial": 1}},
        {"platform": {"rewardedReady": true, "adSeconds": 0.2}},
        {"wait": 11},
        {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5}
    ])");
}

// In the selection: to the gun at `index` of the carousel, unlocked with `ads` rewarded ads, chosen,
// customised (nothing changed) and done: the shooting view.
inline Json PickGun(int index, int ads) {
    Json steps = Json::array();
    for (int i = 0; i < index; ++i)
        Append(steps, Json::parse(R"([{"tap": "ScreenSelect.btnNext"}, {"wait": 0.5}])"));
    for (int i = 0; i < ads; ++i)
        Append(steps, Json::parse(R"([{"tap": "ScreenSelect.btnSelect"}, {"wait": 1.5}])"));
    Append(steps, Json::parse(R"([
        {"tap": "ScreenSelect.btnSelect"}, {"wait": 2},
        {"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2}
    ])"));
    return steps;
}

// Magazine in, slide racked: a round in the chamber (the safety is left as it is).
inline Json LoadAndChamber() {
    return Json::parse(R"([
        {"tap": "GunClip"}, {"wait": 1},
        {"drag": "GunReloadPart", "by": [0, -480], "seconds": 0.2}, {"wait": 0.5}
    ])");
}

inline Json ReadShippedJson(const std::string& rel) {
    std::ifstream in(std::string(BRASSLYN_TEST_CONTENT) + "/" + rel);
    return Json::parse(in, nullptr, false);
}

}  // namespace brasslyn::testing
