// The comfort settings with a machine gun held down. Through the real binary: by default no more
// than three screen flashes in any rolling second while every shot still fires; the settings popup
// switches the flash to full and to off, turns reduced motion on, and the choices are stored. In the
// real scene: reduced motion shrinks the recoil kick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/persist/storage.h"
#include "game/feedback/comfort_settings.h"
#include "tests/game/game_test_world.h"
#include "tests/machinescreens/machine_fixture.h"
#include "tests/scenario/script_run.h"

namespace brasslyn {
namespace {

using nlohmann::json;

// The machine-gun mode opens once every handgun challenge piece is won, as the profile stores it.
void StoreMachineGunModeUnlocked(const std::filesystem::path& dataDir) {
    auto world = testing::MakeGameWorld(&dataDir);
    SaveStore& saves = Storage::Of(*world).saves();
    std::optional<json> profile = saves.Load("DataUser");
    ASSERT_TRUE(profile.has_value()) << "the first run stores the profile";
    for (auto& challenge : (*profile)["gunChallengeList"]) challenge["isPassed"] = true;
    ASSERT_TRUE(saves.Save("DataUser", *profile));
}

// Shots and flashes of one stretch of the run (between two changes of the flash setting).
struct Stretch {
    int shots = 0;
    std::vector<double> flashes;  // real time of each
};

int MostInAnySecond(const std::vector<double>& times) {
    int most = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        int n = 0;
        for (size_t k = 0; k <= i; ++k) n += times[i] - times[k] < 1.0 - 1e-9;
        most = std::max(most, n);
    }
    return most;
}

TEST(ComfortSettings, HeldMachineGunFlashesAtMostThreeTimesASecondAndThePopupSwitchesTheFlash) {
    testing::TempDir dir("comfort-path");
    auto data = dir.path() / "data";
    auto run = [&](const std::string& name, const json& script) {
        return testing::PlayScript(dir.path(), data, name, script);
    };
    // A first run stores the new profile.
    run("first", json::array({{{"wait", 11}}}));
    StoreMachineGunModeUnlocked(data);

    json s = json::array();
    auto push = [&](json step) { s.push_back(std::move(step)); };
    auto burst = [&](double seconds) {
        push({{"press", "McInGameShoot.btnShoot"}});
        push({{"wait", seconds}});
        push({{"release", "McInGameShoot.btnShoot"}});
        push({{"wait", 0.5}});
    };
    auto flashChoice = [&](int presses, bool reducedMotion) {
        push({{"tap", "McScreenInGame.OnBtnSettingClick"}});
        push({{"wait", 0.3}});
        for (int i = 0; i < presses; ++i) push({{"tap", "PopupSetting.OnBtnScreenFlashClick"}});
        if (reducedMotion) push({{"tap", "PopupSetting.OnBtnReducedMotionClick"}});
        push({{"tap", "PopupSetting.btnClose"}});
        push({{"wait", 0.3}});
    };
    push({{"wait", 11}});
    push({{"tap", "ScreenMenu.OnGun8Mode"}});
    push({{"wait", 1.5}});
    push({{"tap", "MachineGunItem"}});  // the AK-47: ten rounds a second
    push({{"wait", 1}});
    burst(2);              // limited, the default
    flashChoice(1, true);  // full
    burst(0.5);
    flashChoice(1, false);  // off
    burst(0.3);
    auto [trace, state] = run("held", s);

    std::vector<Stretch> stretches(1);
    for (const json& e : trace) {
        if (e["ev"] == "pref" && e["key"] == ComfortSettings::kScreenFlashKey) stretches.emplace_back();
        if (e["ev"] == "shot") ++stretches.back().shots;
        if (e["ev"] == "flash") stretches.back().flashes.push_back(e["rt"].get<double>());
    }
    ASSERT_EQ(stretches.size(), 3u) << "the choice was pressed twice";
    const Stretch& limited = stretches[0];
    EXPECT_GE(limited.shots, 18) << "every shot still fires";
    EXPECT_EQ(MostInAnySecond(limited.flashes), 3);
    EXPECT_GE(limited.flashes.size(), 6u) << "the flash keeps coming, three a second";
    EXPECT_LE(limited.flashes.size(), 9u);
    const Stretch& full = stretches[1];
    EXPECT_GE(full.shots, 4);
    EXPECT_EQ(full.flashes.size(), static_cast<size_t>(full.shots)) << "full: every shot flashes";
    const Stretch& off = stretches[2];
    EXPECT_GE(off.shots, 2);
    EXPECT_TRUE(off.flashes.empty());

    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["prefs"][ComfortSettings::kScreenFlashKey], "off");
    EXPECT_EQ(state["prefs"][ComfortSettings::kReducedMotionKey], 1);
    EXPECT_EQ(state["comfort"], json({{"screenFlash", "off"}, {"reducedMotion", true}}));
}

// The largest turn of the gun body during a short hold of the fire button.
float LargestKick(testing::MachineScene& s) {
    GunControllerMachine* gun = s.player().gunControllerMachine.get();
    McInGameShoot* panel = s.inGame->inGameShoot.get();
    std::optional<Vec2> at = LocateOnScreen(*s.world, panel->btnShoot->gameObject());
    EXPECT_TRUE(at);
    if (!gun || !at) return 0;
    float largest = 0;
    s.world->input().QueuePointerDown(*at);
    for (int i = 0; i < 30; ++i) {
        s.Frames(1);
        float z = gun->gunBody->localEulerAngles().z;
        if (z > 180) z -= 360;
        largest = std::max(largest, std::fabs(z));
    }
    s.world->input().QueuePointerUp(*at);
    s.Seconds(1);
    return largest;
}

TEST(ComfortSettings, ReducedMotionShrinksTheRecoilKick) {
    testing::MachineScene s;
    s.Open();
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    float normal = LargestKick(s);
    ComfortSettings::Of(*s.world).SetReducedMotion(true);
    float reduced = LargestKick(s);
    EXPECT_GT(normal, 1.0f);
    EXPECT_NEAR(reduced, normal * ComfortSettings::kReducedMotionScale, 0.05f * normal);
    EXPECT_EQ(Storage::Of(*s.world).prefs().GetInt(ComfortSettings::kReducedMotionKey), 1);
}

}  // namespace
}  // namespace brasslyn
