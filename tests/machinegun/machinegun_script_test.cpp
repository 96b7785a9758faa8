// A headless script through the real binary plays the machine-gun rig the way a tester would:
// the AK-47 held on the fire button, then the FN MAG's cover opened, tried, closed and the gun
// fired again; the trace has every shot, casing, link, sound, pulse, torch switch and flash, and
// the state names the gun on screen.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

TEST(MachineGunScript, TheRigFiresReloadsAndTracesThroughTheBinary) {
    testing::TempDir dir("machinegun-script");
    auto script = dir.path() / "mg.json";
    std::ofstream(script) << R"([
        {"load": "MachineGunTest"}, {"wait": 0.5},
        {"press": "BtnShoot"}, {"wait": 0.95}, {"release": "BtnShoot"}, {"wait": 1.5},
        {"tap": "MachineGunTestNextGun"}, {"tap": "MachineGunTestNextGun"}, {"tap": "MachineGunTestNextGun"},
        {"wait": 0.3},
        {"tap": "TopClip"}, {"wait": 0.4},
        {"tap": "GunTriggerMachine"}, {"wait": 0.1},
        {"tap": "TopClip"}, {"wait": 0.4},
        {"press": "BtnShoot"}, {"wait": 0.75}, {"release": "BtnShoot"}, {"wait": 1.5}
    ])";
    auto trace = dir.path() / "trace.jsonl";
    auto statePath = dir.path() / "state.json";
    testing::RunResult r = testing::RunBrasslyn("--headless --script '" + script.string() + "' --trace '" +
                                                trace.string() + "' --state-out '" + statePath.string() +
                                                "' --data-dir '" + (dir.path() / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::map<std::string, int> events, shots, sounds;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto e = nlohmann::json::parse(line);
        std::string ev = e["ev"];
        ++events[ev];
        if (ev == "shot") ++shots[e["gun"]];
        if (ev == "sound") ++sounds[e["name"]];
    }
    EXPECT_EQ(shots["AK_47"], 10);   // 0.95 s at 0.1 s a round, the first at the press
    EXPECT_EQ(shots["FN_MAG"], 10);  // 0.75 s at 0.08 s
    int total = shots["AK_47"] + shots["FN_MAG"];
    EXPECT_EQ(events["casing"], total);
    EXPECT_EQ(events["link"], shots["FN_MAG"]);
    EXPECT_EQ(events["haptic"], total);
    EXPECT_EQ(events["muzzleFlash"], total);
    EXPECT_EQ(events["torch"], 2 * total) << "on and off for every shot";
    EXPECT_EQ(sounds["sounds/machinegun/rifle_762x39"], shots["AK_47"]);
    EXPECT_EQ(sounds["sounds/machinegun/rifle_762x51"], shots["FN_MAG"]);
    EXPECT_EQ(sounds["sounds/game/open"], 1);
    EXPECT_EQ(sounds["sounds/game/close"], 1);
    EXPECT_EQ(sounds["sounds/game/empty"], 1) << "the trigger under an open cover";
    EXPECT_EQ(sounds["sounds/game/drop"], events["casing"] + events["link"]);
    EXPECT_EQ(events["fireButton"], 2) << "off while the cover is open, on when it closes";

    std::ifstream stateIn(statePath);
    auto state = nlohmann::json::parse(stateIn);
    EXPECT_EQ(state["gun"]["gunType"], "FN_MAG");
    EXPECT_EQ(state["gun"]["bulletCount"], 100 - shots["FN_MAG"]);
    EXPECT_EQ(state["gun"]["gunElementList"], (nlohmann::json{"TopClip", "BulletController", "GunReloadPart2",
                                                              "GunTriggerMachine", "GunEffectMachine"}));
}

}  // namespace
}  // namespace brasslyn
