/*
 * Plays the start-up scene with and without a loaded app-open ad, noting the game time at which
 * the ad is shown and the menu becomes active.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "tests/services/services_test_world.h"

namespace brasslyn {
namespace {

using testing::ServicesWorld;

// The start-up scene: the loading bar, then the app-open ad when one is loaded, then the menu.
TEST(StartupAdsTest, TheAppOpenAdComesAfterTheLoadingBarAndTheMenuAfterIt) {
    for (bool ready : {true, false}) {
        ServicesWorld w;
        // Set before the scene loads, so the ad's state is settled when start-up asks for it.
        w.fakes.ads.script.ready[static_cast<size_t>(AdKind::AppOpen)] = ready;
        w.world->scenes().LoadScene(0);
        w.Frames(1);
        // -1 means not seen yet. If the menu never comes, the frame limit ends the loop and the
        // time check below fails.
        double menuAt = -1, shownAt = -1;
        for (int frame = 0; frame < 60 * 15 && menuAt < 0; ++frame) {
            w.Frames(1);
            if (shownAt < 0 && w.CountAd(AdKind::AppOpen, "show") > 0) shownAt = w.world->time().time();
            if (w.world->activeScene().name == "Menu") menuAt = w.world->time().time();
        }
        SCOPED_TRACE(ready ? "an ad is loaded" : "no ad");
        EXPECT_NEAR(menuAt, 10.25, 0.15);
        if (ready) {
            EXPECT_NEAR(shownAt, 10.25, 0.1);
            EXPECT_GE(menuAt, shownAt);
        } else {
            EXPECT_LT(shownAt, 0);
        }
        AppOpenAdManager* aoa = AppOpenAdManager::instance(*w.world);
        ASSERT_NE(aoa, nullptr);
        EXPECT_TRUE(aoa->canShowAOA) << "app-open ads may come on return from the background now";
    }
}

}  // namespace
}  // namespace brasslyn
