// A start on content that passed the check parses each document when it is first needed and builds
// a gun's template when the gun is first made. From the start-up scene by touches, a player meets
// the same game either way: a handgun and a machine gun picked from their carousels load, show and
// fire exactly as after a start that checks the content (every document parsed while loading), and
// no gun template is built before its gun is picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/persist/storage.h"
#include "tests/realpath/real_game.h"
#include "tests/realpath/real_run.h"
#include "tests/scenario/script_run.h"

namespace brasslyn::testing {
namespace {

namespace fs = std::filesystem;

// From launch to the Beretta's shooting view, magazine in, slide racked, safety off, a shot.
Json HandgunFired() {
    Json steps = ToHandgunSelection();
    Append(steps, PickGun(2, 0));
    Append(steps, LoadAndChamber());
    Append(steps,
           Json::parse(R"([{"tap": "GunLock"}, {"wait": 0.5}, {"tap": "GunTrigger"}, {"wait": 0.5}])"));
    return steps;
}

// The machine-gun mode (unlocked): the AK from the list, a burst, home, two along the carousel to
// the FN FAL, a burst.
Json MachineGunsFired() {
    return Json::parse(R"([
        {"wait": 11}, {"tap": "ScreenMenu.OnGun8Mode"}, {"wait": 1.5},
        {"tap": "MachineGunItem"}, {"wait": 1},
        {"press": "McInGameShoot.btnShoot"}, {"wait": 0.6}, {"release": "McInGameShoot.btnShoot"}, {"wait": 0.3},
        {"tap": "McScreenInGame.OnBtnHomeClick"}, {"wait": 0.5},
        {"tap": "McScreenSelect.btnNext"}, {"wait": 0.3}, {"tap": "McScreenSelect.btnNext"}, {"wait": 0.3},
        {"tap": "McScreenSelect.btnSelect"}, {"wait": 1},
        {"press": "McInGameShoot.btnShoot"}, {"wait": 0.6}, {"release": "McInGameShoot.btnShoot"}, {"wait": 0.3}
    ])");
}

std::multiset<std::string> ShotGuns(const std::vector<Json>& trace) {
    std::multiset<std::string> guns;
    for (const Json& e : trace)
        if (e["ev"] == "shot") guns.insert(e["gun"].get<std::string>());
    return guns;
}

TEST(CheckedStartRealPath, PlaysAsAStartThatChecksTheContent) {
    TempDir dir("checked-start");
    const fs::path checkingHand = dir.path() / "checking-hand", checkedHand = dir.path() / "checked-hand";
    const fs::path checkingMachine = dir.path() / "checking-machine",
                   checkedMachine = dir.path() / "checked-machine";

    // The first start checks the content and leaves its stamp; it also stores the profile.
    PlayScript(dir.path(), checkingMachine, "first", Json::parse(R"([{"wait": 11}])"));
    const fs::path stamp = checkingMachine / "content-checked";
    ASSERT_TRUE(fs::exists(stamp));
    StoreAllPiecesWon(checkingMachine);
    fs::copy(checkingMachine, checkedMachine, fs::copy_options::recursive);
    fs::remove(stamp);  // this one checks again
    fs::create_directories(checkedHand);
    fs::copy_file(checkedMachine / "content-checked", checkedHand / "content-checked");

    auto [handChecking, handCheckingState] =
        PlayScript(dir.path(), checkingHand, "hand-checking", HandgunFired());
    auto [handChecked, handCheckedState] =
        PlayScript(dir.path(), checkedHand, "hand-checked", HandgunFired());
    EXPECT_EQ(ShotGuns(handChecked), std::multiset<std::string>{"Beretta92"});
    EXPECT_EQ(RealRun::Of(handChecked, "casing").size(), 1u);
    EXPECT_TRUE(handChecked == handChecking) << "the same events, in the same frames";
    EXPECT_EQ(handCheckedState, handCheckingState);

    auto [machineChecking, machineCheckingState] =
        PlayScript(dir.path(), checkingMachine, "machine-checking", MachineGunsFired());
    auto [machineChecked, machineCheckedState] =
        PlayScript(dir.path(), checkedMachine, "machine-checked", MachineGunsFired());
    std::multiset<std::string> shots = ShotGuns(machineChecked);
    EXPECT_GT(shots.count("AK_47"), 1u);
    EXPECT_GT(shots.count("Fn_Fal"), 1u);
    EXPECT_EQ(shots.size(), shots.count("AK_47") + shots.count("Fn_Fal"));
    EXPECT_TRUE(machineChecked == machineChecking) << "the same events, in the same frames";
    EXPECT_EQ(machineCheckedState, machineCheckingState);
    EXPECT_TRUE(fs::exists(stamp)) << "the second checking start stamps the content again";
}

// The names of the catalogue guns whose templates the world has built.
std::vector<std::string> BuiltGunTemplates(World& world) {
    std::set<std::string> catalogue;
    for (const char* file : {"data/guns/GunAsset.json", "data/guns/GunMachineAsset.json"}) {
        const Json catalogueFile = ReadShippedJson(file);
        for (const Json& gun : catalogueFile["fields"]["dataList"]) {
            std::string prefab = gun["gunPf"].get<std::string>().substr(7);  // "prefab:..."
            catalogue.insert((*world.content()->PrefabDocument(prefab))["name"].get<std::string>());
        }
    }
    std::vector<std::string> built;
    for (GameObject* root : world.templateScene()->roots)
        if (catalogue.count(root->name)) built.push_back(root->name);
    return built;
}

TEST(CheckedStartRealPath, AGunTemplateIsBuiltWhenItsGunIsPicked) {
    RealGame game;
    game.Launch();
    ASSERT_TRUE(game.finger.Run(R"([{"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},
        {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5}, {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5}])"));
    EXPECT_EQ(BuiltGunTemplates(*game.world), std::vector<std::string>{})
        << "the menu and the carousel show the guns without their templates";

    ASSERT_TRUE(game.finger.Run(R"([{"tap": "ScreenSelect.btnSelect"}, {"wait": 2},
        {"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2}])"));
    EXPECT_EQ(BuiltGunTemplates(*game.world), std::vector<std::string>{"Beretta92"});
    ASSERT_TRUE(game.finger.Run(LoadAndChamber()));
    ASSERT_TRUE(
        game.finger.Run(R"([{"tap": "GunLock"}, {"wait": 0.5}, {"tap": "GunTrigger"}, {"wait": 0.3}])"));
    auto shots = game.world->trace().CapturedOf("shot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["gun"], "Beretta92");
}

}  // namespace
}  // namespace brasslyn::testing
