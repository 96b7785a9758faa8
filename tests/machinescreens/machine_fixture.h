#pragma once
// The real machine-gun scene over the start-up scene's kept managers and services (pools, sound,
// ads, analytics) and the platform fakes, driven by taps one fixed frame at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "game/base/gun_events.h"
#include "game/handgun/player.h"
#include "game/machinegun/gun_controller_machine.h"
#include "game/machinescreens/machine_gun_item.h"
#include "game/machinescreens/mc_screen_in_game.h"
#include "game/machinescreens/mc_screen_select.h"
#include "game/startup/game_manager.h"
#include "tests/screens/menus_fixture.h"

namespace brasslyn::testing {

struct MachineScene : MenusWorld {
    MachineScene() {
        LoadLayout(0, "Start", std::string(BRASSLYN_TEST_CONTENT) + "/scenes/start.json");
        Seconds(2.5);  // the ad SDK starts and the first loads answer
    }
    void Open() {
        LoadLayout(3, "MachineGun", std::string(BRASSLYN_TEST_CONTENT) + "/scenes/machinegun.json");
        mui = world->FindObjectOfType<UIManagerMachine>(true);
        ASSERT_NE(mui, nullptr);
        select = mui->GetScreen<McScreenSelect>();
        inGame = mui->GetScreen<McScreenInGame>();
        ASSERT_NE(select, nullptr);
        ASSERT_NE(inGame, nullptr);
    }
    GunMachineAsset& machineCatalogue() {
        return *DataManager::Instance(*world)->GetAsset<GunMachineAsset>();
    }
    Camera& camera() { return *Camera::main(*world); }
    GunEvents& events() { return world->Service<GunEvents>(); }
    Player& player() { return *GameManager::Instance(*world)->player.get(); }

    // Browses the carousel with the next and back buttons to a catalogue index.
    void BrowseTo(int index) {
        while (select->gunIndex < index) Tap(select->btnNext);
        while (select->gunIndex > index) Tap(select->btnBack);
    }

    UIManagerMachine* mui = nullptr;
    McScreenSelect* select = nullptr;
    McScreenInGame* inGame = nullptr;
};

}  // namespace brasslyn::testing
