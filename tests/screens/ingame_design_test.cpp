// The customising view: part-type buttons pressed through the layout, the views it switches.
#include <gtest/gtest.h>

#include "game/handgun/input_manager.h"
#include "tests/screens/ingame_fixture.h"

namespace brasslyn::testing {
namespace {

struct PartTypeCase {
    const char* name;
    // An empty list checks the state the view opens in.
    std::vector<const char*> presses;  // handlers, in order
    GunDesignType expected;            // currentType afterwards; the only button in its on look
};

class PartTypeToggling : public ::testing::TestWithParam<PartTypeCase> {};

TEST_P(PartTypeToggling, LeavesOneButtonOnOrNone) {
    // The view opens with the slide selected, so every sequence starts from reload. Pressing the
    // selected type clears it and pressing another one switches: body then aim goes reload, body,
    // aim, while aim twice goes reload, aim, none.
    const PartTypeCase& c = GetParam();
    InGameScene s;
    s.Open(GunType::Glock);
    for (const char* handler : c.presses) s.Press("ScreenInGame", handler);
    EXPECT_EQ(s.screen->currentType, c.expected);
    for (const GunDeisgnUi& entry : s.screen->gunDeisgnUiList) {
        // When none is expected, no entry has that type, so every button must show its off sprite.
        const Sprite* want = entry.type == c.expected ? entry.spriteOn : entry.spriteOff;
        EXPECT_EQ(entry.imgBtn->sprite, want) << "button " << static_cast<int>(entry.type);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CustomisingView, PartTypeToggling,
    ::testing::Values(
        PartTypeCase{"OpensOnTheSlide", {}, GunDesignType::reload},
        PartTypeCase{"SlideAgainCloses", {"OnBtnReloadClick"}, GunDesignType::none},
        PartTypeCase{"SameButtonTwiceCloses", {"OnBtnBodyClick", "OnBtnBodyClick"}, GunDesignType::none},
        PartTypeCase{"AnotherButtonSwitches", {"OnBtnBodyClick", "OnBtnClipClick"}, GunDesignType::clip},
        PartTypeCase{"AimWhileBodyOpen", {"OnBtnBodyClick", "OnBtnAimClick"}, GunDesignType::aim},
        PartTypeCase{"AimTwice", {"OnBtnAimClick", "OnBtnAimClick"}, GunDesignType::none},
        PartTypeCase{"SilencerTwice", {"OnBtnSilencerClick", "OnBtnSilencerClick"}, GunDesignType::none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomisingView, EntryHidesShootingAndSwitchesTouchesOff) {
    InGameScene s;
    s.Open(GunType::Glock);
    EXPECT_TRUE(s.screen->isShowing);
    EXPECT_TRUE(InGameScene::Shown(s.screen->objDesign));
    EXPECT_FALSE(InGameScene::Shown(s.screen->objShoot));
    // Touch input is cut by deactivating the manager's whole object, which is why the tap on the
    // trigger below has no effect.
    EXPECT_FALSE(InputManager::Instance(*s.world)->gameObject().activeSelf());
    EXPECT_EQ(s.player->gunType, GunType::Glock);
    ASSERT_NE(s.player->gunControler.get(), nullptr);

    // A touch on the trigger does nothing while customising.
    s.world->trace().ClearCaptured();
    s.Tap(*s.Part<GunTrigger>());
    // Silence stands for no reaction. The capture was cleared just before the tap, so sounds from
    // opening the view do not count.
    EXPECT_EQ(s.Count("sound"), 0);

    // Done reverses each of the entry checks: the selection is cleared, the two views trade places
    // and the input object is active again.
    s.Press("ScreenInGame", "OnBtnDoneClick");
    EXPECT_EQ(s.screen->currentType, GunDesignType::none);
    EXPECT_FALSE(InGameScene::Shown(s.screen->objDesign));
    EXPECT_TRUE(InGameScene::Shown(s.screen->objShoot));
    EXPECT_TRUE(InputManager::Instance(*s.world)->gameObject().activeSelf());
    EXPECT_EQ(s.challenge->gunType, GunType::Glock) << "the shooting view loads the gun's challenge";
    for (const GunDeisgnUi& entry : s.screen->gunDeisgnUiList)
        EXPECT_EQ(entry.imgBtn->sprite, entry.spriteOff);
}

TEST(CustomisingView, LayoutHasOneButtonPerTypeFromBodyToAim) {
    InGameScene s;
    std::vector<GunDesignType> types;
    for (const GunDeisgnUi& entry : s.screen->gunDeisgnUiList) {
        types.push_back(entry.type);
        EXPECT_NE(entry.imgBtn.get(), nullptr);
        // The toggling test tells on from off by these sprites alone, so if a pair were equal it
        // would pass whatever the button showed.
        EXPECT_NE(entry.spriteOn, entry.spriteOff);
    }
    // Comparing whole vectors fixes the order of the entries as well as their number, so a
    // missing, doubled or moved button fails here.
    EXPECT_EQ(types,
              (std::vector<GunDesignType>{GunDesignType::body, GunDesignType::reload, GunDesignType::pipe,
                                          GunDesignType::clip, GunDesignType::silencer, GunDesignType::aim}));
}

}  // namespace
}  // namespace brasslyn::testing
