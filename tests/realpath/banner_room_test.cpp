// The banner's room: with a banner on show, nothing of any screen a player passes (loading bar,
// menu, selection, customising and shooting views, settings) lies under it, at every window size.
// The real game from its start-up scene in this process, driven by the shared finger, so the test
// can ask the UI what lies under each point of the banner's strip.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/screens/bullet_ui.h"
#include "platform/ads.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

struct WindowSize {
    int width, height;
};

class BannerRoom : public ::testing::TestWithParam<WindowSize> {};

// Everything the UI would take a touch for, along the banner's strip.
std::vector<std::string> UnderTheBanner(World& world) {
    std::vector<std::string> out;
    const Input& in = world.input();
    for (float y : {2.0f, kBannerHeightPixels / 2, kBannerHeightPixels - 2})
        for (float x = 2; x < in.screenWidth(); x += 20)
            if (GameObject* hit = UiSystem::Of(world).HitTest({x, y}))
                if (out.empty() || out.back() != hit->HierarchyPath()) out.push_back(hit->HierarchyPath());
    return out;
}

TEST_P(BannerRoom, NoScreenPutsAnythingUnderTheBanner) {
    RealGame game(GetParam().width, GetParam().height);
    game.fakes.ads.script.ready[static_cast<size_t>(AdKind::Banner)] = true;
    game.Launch();
    World* world = game.world.get();
    Finger& finger = game.finger;

    finger.Seconds(2);  // the banner is up while the loading bar fills
    ASSERT_EQ(UiSystem::Of(*world).reservedBottom(), kBannerHeightPixels);
    EXPECT_EQ(UnderTheBanner(*world), std::vector<std::string>{}) << "loading";
    ASSERT_TRUE(finger.Run(R"([{"wait": 9}])"));
    EXPECT_EQ(UnderTheBanner(*world), std::vector<std::string>{}) << "menu";
    ASSERT_TRUE(finger.Run(R"([{"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5}])"));
    EXPECT_EQ(UnderTheBanner(*world), std::vector<std::string>{}) << "selection";
    ASSERT_TRUE(
        finger.Run(R"([{"tap": "ScreenSelect.btnNext"}, {"wait": 0.5}, {"tap": "ScreenSelect.btnNext"},
                               {"wait": 0.5}, {"tap": "ScreenSelect.btnSelect"}, {"wait": 2}])"));
    EXPECT_EQ(UnderTheBanner(*world), std::vector<std::string>{}) << "customising";
    ASSERT_TRUE(finger.Run(R"([{"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2}])"));
    EXPECT_EQ(UnderTheBanner(*world), std::vector<std::string>{}) << "shooting";
    BulletUi* counter = world->FindObjectOfType<BulletUi>();
    ASSERT_NE(counter, nullptr);
    EXPECT_GE(counter->GetComponent<RectTransform>()->screenRect().y, kBannerHeightPixels)
        << "the round counter";
    ASSERT_TRUE(finger.Run(R"([{"tap": "ScreenInGame.OnBtnSettingClick"}, {"wait": 1}])"));
    EXPECT_EQ(UnderTheBanner(*world), std::vector<std::string>{}) << "settings";

    // Without a banner the screens have the whole screen again.
    Platform(*world).ads->HideBanner();
    EXPECT_EQ(UiSystem::Of(*world).reservedBottom(), 0);
    EXPECT_FALSE(UnderTheBanner(*world).empty()) << "the settings' dimmer reaches the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerRoom,
                         ::testing::Values(WindowSize{1024, 768}, WindowSize{1280, 720},
                                           WindowSize{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace brasslyn::testing
