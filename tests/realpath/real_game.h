#pragma once
// The real game in this process: a world over the shipped content and the platform fakes, launched
// from its start-up scene as the app launches it, and driven by the shared finger (script steps
// through the scenario runner). For real-path tests that need to ask the world what is where.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene_manager.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"
#include "tests/realpath/real_run.h"
#include "tests/support/finger.h"

namespace brasslyn::testing {

struct RealGame {
    explicit RealGame(int width = 1280, int height = 720) { world->input().SetScreenSize(width, height); }

    // A returning player: the tutorial is done. Set what the device holds before this.
    void Launch() {
        Storage::Of(*world).prefs().SetInt("Full_Tutorial", 1);
        world->scenes().LoadScene(0);
        world->scenes().Process();
    }
    // From launch through the loading bar and the menu to the shooting view of the third handgun
    // of the carousel (the Beretta, unlocked from the start).
    void ToShootingView() {
        ASSERT_TRUE(finger.Run(R"([{"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},
            {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5}, {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5},
            {"tap": "ScreenSelect.btnSelect"}, {"wait": 2}, {"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2}])"));
    }

    // On to the Beretta loaded as a player loads it: magazine in, slide racked, safety off.
    void ToLoadedBeretta() {
        ToShootingView();
        ASSERT_TRUE(finger.Run(LoadAndChamber()));
        ASSERT_TRUE(finger.Run(R"([{"tap": "GunLock"}, {"wait": 0.5}])"));
    }

    std::unique_ptr<World> world = MakeGameWorld();
    FakePlatform& fakes = UseFakes(*world);
    Finger finger{*world};
};

}  // namespace brasslyn::testing
