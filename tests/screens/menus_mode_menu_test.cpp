// The mode menu of the menu scene (content/scenes/menu.json): the first opening of each mode goes
// straight in and later ones after an interstitial, "play_mode" on every press, and the lock and
// the one-time "unlock_new_mode" report.
#include <gtest/gtest.h>

#include "game/screens/screen_menu.h"
#include "tests/screens/menus_fixture.h"

namespace brasslyn::testing {
namespace {

struct MenuScene : MenusWorld {
    explicit MenuScene(bool machineModeUnlocked = false) {
        AddServices();
        AdsReady(AdKind::Interstitial);
        Seconds(0.5);
        LoadMenu(machineModeUnlocked);
    }
    void LoadMenu(bool machineModeUnlocked) {
        const nlohmann::json* doc = world->content()->Document("scenes/menu.json");
        ASSERT_NE(doc, nullptr);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(1, "Menu", doc, "scenes/menu.json", &errors);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        Frames(2);
        if (machineModeUnlocked && !profile().IsUnlockMachineMode()) {
            // Won in an earlier run: the stored profile carries it into this start of the menu.
            profile().UnlockMachineGunMode();
            world->trace().ClearCaptured();
            return LoadMenu(true);
        }
        menu = world->FindObjectOfType<ScreenMenu>();
    }
    // "scene" loading events for a build index.
    int SceneLoads(int index) {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("scene"))
            n += e["index"] == index && e["state"] == "loading";
        return n;
    }
    ScreenMenu* menu = nullptr;
};

TEST(MenusModeMenu, TheFirstOpeningOfEachModeSkipsTheInterstitialLaterOnesShowOne) {
    struct Case {
        const char* handler;
        const char* firstKey;
        int scene;
        const char* mode;
    } cases[] = {{"OnGun4Mode", "first_op", 2, "handgun"}, {"OnGun8Mode", "first_op_mc", 3, "machinegun"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        MenuScene s(/*machineModeUnlocked=*/true);  // the lock panel would take the machine-gun taps
        s.TapHandler("ScreenMenu", c.handler);
        EXPECT_EQ(s.prefs().GetInt(c.firstKey), 1);
        EXPECT_EQ(s.AdRequests("oepn_handgun"), 0);
        s.Frames(2);
        EXPECT_EQ(s.SceneLoads(c.scene), 1);
        EXPECT_EQ(s.CountTrace("analytics", "name", "play_mode"), 1);

        s.LoadMenu(false);
        s.TapHandler("ScreenMenu", c.handler);
        EXPECT_EQ(s.AdRequests("oepn_handgun"), 1);
        EXPECT_EQ(s.CountTrace("analytics", "name", "play_mode"), 2);  // before the ad has closed
        s.Frames(3);
        EXPECT_EQ(s.SceneLoads(c.scene), 1);  // waits for the ad
        s.Seconds(1.2);
        EXPECT_EQ(s.SceneLoads(c.scene), 2);
        for (auto& e : s.world->trace().CapturedOf("analytics")) {
            if (e["name"] == "play_mode") {
                EXPECT_EQ(e["params"]["mode"], c.mode);
            }
        }
    }
}

TEST(MenusModeMenu, TheOtherModesKeyIsSeparate) {
    MenuScene s;
    s.prefs().SetInt("first_op", 1);
    s.menu->OnGun8Mode();
    EXPECT_EQ(s.AdRequests("oepn_handgun"), 0);  // first machine-gun opening
    EXPECT_EQ(s.prefs().GetInt("first_op_mc"), 1);
}

TEST(MenusModeMenu, TheLockShowsWhileTheModeIsLockedAndTheUnlockIsReportedOnce) {
    {
        MenuScene locked;
        EXPECT_TRUE(locked.menu->lockPanel->activeSelf());
        EXPECT_FALSE(locked.prefs().HasKey("new"));
        EXPECT_EQ(locked.CountTrace("analytics", "name", "unlock_new_mode"), 0);
    }
    MenuScene s(/*machineModeUnlocked=*/true);
    EXPECT_FALSE(s.menu->lockPanel->activeSelf());
    EXPECT_EQ(s.prefs().GetInt("new"), 1);
    EXPECT_EQ(s.CountTrace("analytics", "name", "unlock_new_mode"), 1);
    s.LoadMenu(false);  // a later start of the menu
    EXPECT_EQ(s.CountTrace("analytics", "name", "unlock_new_mode"), 1);
}

}  // namespace
}  // namespace brasslyn::testing
