// The machine-gun mode from start-up through the real binary, scenes and screens: the mode is locked
// on a new profile; with every challenge piece won (a stored unlock) the menu opens the machine-gun
// scene, where each of the eleven guns is unlocked with rewarded ads where it needs them, opened,
// fired through the fire button and left through home; the first gun is also zoomed, emptied,
// reloaded through the reload prompt, and the player goes back to the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/persist/storage.h"
#include "tests/game/game_test_world.h"
#include "tests/scenario/script_run.h"

namespace brasslyn {
namespace {

using nlohmann::json;

std::vector<std::string> ActiveScenes(const std::vector<json>& trace) {
    std::vector<std::string> out;
    for (auto& e : trace)
        if (e["ev"] == "scene" && e["state"] == "active") out.push_back(e["name"]);
    return out;
}

int Requests(const std::vector<json>& trace, const std::string& placement) {
    int n = 0;
    for (auto& e : trace)
        n += e["ev"] == "ad" && e["action"] == "request" && e.value("placement", "") == placement;
    return n;
}

// The first event of a kind (and optionally a field value) at or after index `from`, or -1.
int Find(const std::vector<json>& trace, const std::string& ev, size_t from = 0, const char* key = nullptr,
         const json& value = nullptr) {
    for (size_t i = from; i < trace.size(); ++i)
        if (trace[i]["ev"] == ev && (!key || (trace[i].contains(key) && trace[i][key] == value)))
            return static_cast<int>(i);
    return -1;
}

struct Catalogue {
    std::vector<std::string> types, names;
    std::vector<int> ads;
};

Catalogue MachineGuns() {
    std::ifstream in(std::string(BRASSLYN_TEST_CONTENT) + "/data/guns/GunMachineAsset.json");
    json doc = json::parse(in);
    Catalogue c;
    for (auto& r : doc["fields"]["dataList"]) {
        c.types.push_back(r["gunType"]);
        c.names.push_back(r["gunName"]);
        c.ads.push_back(r["numberAds"]);
    }
    return c;
}

// Each gun in carousel order: its rewarded unlocks, open it, fire a short burst, home. The first
// gun is opened from its list card, zoomed, emptied and reloaded through the prompt.
json PathScript(const Catalogue& guns) {
    json s = json::array();
    s.push_back({{"wait", 11}});
    s.push_back({{"tap", "ScreenMenu.OnGun8Mode"}});
    s.push_back({{"wait", 1.5}});
    s.push_back({{"platform", {{"rewardedReady", true}, {"adSeconds", 0.5}}}});
    s.push_back({{"wait", 0.5}});
    auto burst = [&](double seconds) {
        s.push_back({{"press", "McInGameShoot.btnShoot"}});
        s.push_back({{"wait", seconds}});
        s.push_back({{"release", "McInGameShoot.btnShoot"}});
        s.push_back({{"wait", 0.3}});
    };
    for (size_t i = 0; i < guns.types.size(); ++i) {
        if (i > 0) {
            s.push_back({{"tap", "McScreenSelect.btnNext"}});
            s.push_back({{"wait", 0.3}});
        }
        for (int k = 0; k < guns.ads[i]; ++k) {
            s.push_back({{"tap", "McScreenSelect.btnSelect"}});
            s.push_back({{"wait", 1.2}});  // the ad runs 0.5 s; the reward is paid 0.2 s after it
        }
        s.push_back({{"tap", i == 0 ? "MachineGunItem" : "McScreenSelect.btnSelect"}});
        s.push_back({{"wait", 1}});
        if (i == 0) {
            s.push_back({{"tap", "McInGameShoot.OnBtnZoomClick"}});
            s.push_back({{"wait", 0.5}});
            s.push_back({{"tap", "McInGameShoot.OnBtnZoomClick"}});
            s.push_back({{"wait", 0.5}});
            burst(4);  // more than a magazine at its fire rate
            s.push_back({{"tap", "McInGameShoot.OnBtnReloadClick"}});
            s.push_back({{"wait", 3}});
        }
        burst(0.6);
        s.push_back({{"tap", "McScreenInGame.OnBtnHomeClick"}});
        s.push_back({{"wait", 0.5}});
    }
    s.push_back({{"tap", "McScreenSelect.btnBackToMenu"}});
    s.push_back({{"wait", 1.5}});
    return s;
}

TEST(MachineGunModePath, LockedThenUnlockedEveryGunFiresAndTheWayLeadsBackToTheMenu) {
    testing::TempDir dir("machinegun-path");
    Catalogue guns = MachineGuns();
    ASSERT_EQ(guns.types.size(), 11u);
    auto data = dir.path() / "data";
    auto run = [&](const std::string& name, const json& script) {
        return testing::PlayScript(dir.path(), data, name, script);
    };

    // A new profile: the lock over the machine-gun card takes the tap.
    json locked = json::array({{{"wait", 11}}, {{"tap", "ScreenMenu.OnGun8Mode"}}, {{"wait", 1.5}}});
    auto [lockedTrace, lockedState] = run("locked", locked);
    EXPECT_EQ(ActiveScenes(lockedTrace), (std::vector<std::string>{"Start", "Menu"}));
    ASSERT_TRUE(lockedState.is_object());
    EXPECT_FALSE(lockedState["prefs"].contains("first_op_mc"));
    EXPECT_FALSE(lockedState["prefs"].contains("new"));

    testing::StoreAllPiecesWon(data);
    auto [trace, state] = run("unlocked", PathScript(guns));
    EXPECT_EQ(ActiveScenes(trace), (std::vector<std::string>{"Start", "Menu", "MachineGun", "Menu"}));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["prefs"]["first_op_mc"], 1);
    EXPECT_EQ(Requests(trace, "oepn_handgun"), 0) << "the first opening goes straight in";
    EXPECT_GE(Find(trace, "analytics", 0, "name", "unlock_new_mode"), 0) << "the menu tells of the new mode";
    EXPECT_EQ(state["prefs"]["new"], 1);

    // The selection shows first; every gun was selected, logged and fired.
    int select = Find(trace, "screen", 0, "shown", true);
    ASSERT_GE(select, 0);
    EXPECT_EQ(trace[static_cast<size_t>(select)]["name"], "McScreenSelect");
    std::vector<std::string> logged;
    std::map<std::string, int> shots;
    for (auto& e : trace) {
        if (e["ev"] == "analytics" && e["name"] == "machinegun_selected")
            logged.push_back(e["params"]["guns"]);
        if (e["ev"] == "shot") ++shots[e["gun"]];
    }
    EXPECT_EQ(logged, guns.names);
    for (const std::string& type : guns.types) EXPECT_GT(shots[type], 0) << type;
    // Each gun's first shot flashes the screen in its frame (the bursts lie more than the flash
    // limit's second apart).
    for (const std::string& type : guns.types) {
        int first = Find(trace, "shot", 0, "gun", type);
        ASSERT_GE(first, 0) << type;
        int flash = Find(trace, "flash", static_cast<size_t>(first));
        ASSERT_GE(flash, 0) << type;
        EXPECT_EQ(trace[static_cast<size_t>(flash)]["frame"], trace[static_cast<size_t>(first)]["frame"])
            << type;
    }
    int required = 0;
    for (int n : guns.ads) required += n;
    EXPECT_EQ(Requests(trace, "unlock_gun"), required);
    EXPECT_EQ(Requests(trace, "select_machine_gun"), 1);
    EXPECT_EQ(Requests(trace, "select_gun"), 10);
    EXPECT_EQ(Requests(trace, "back_home"), 12);  // eleven times home, once to the menu

    // The first gun: zoom in and out, then the emptied magazine asks for a reload.
    int zoomIn = Find(trace, "zoom", 0, "zoomed", true);
    ASSERT_GE(zoomIn, 0);
    EXPECT_GT(Find(trace, "zoom", static_cast<size_t>(zoomIn), "zoomed", false), zoomIn);
    int prompt = Find(trace, "reloadPrompt", 0, "shown", true);
    ASSERT_GT(prompt, zoomIn);
    int hud = Find(trace, "hud", static_cast<size_t>(zoomIn), "bullets", 0);
    EXPECT_GE(hud, 0);
    EXPECT_LT(hud, prompt) << "the prompt follows the last round";
    EXPECT_GT(shots[guns.types[0]], 30) << "the gun fires again after the reload";
    int reload = -1;
    for (size_t i = static_cast<size_t>(prompt); i < trace.size() && reload < 0; ++i)
        if (trace[i]["ev"] == "ad" && trace[i].value("placement", "") == "reload")
            reload = static_cast<int>(i);
    ASSERT_GT(reload, prompt);
    EXPECT_GT(Find(trace, "reloadPrompt", static_cast<size_t>(prompt) + 1, "shown", false), prompt);

    // Every machine gun is unlocked in the stored profile.
    auto& unlocked = state["records"]["DataUser"]["gunMachineUnlockList"];
    EXPECT_EQ(unlocked.size(), guns.types.size());
}

}  // namespace
}  // namespace brasslyn
