// The in-game settings button opens the settings popup tilted by 1°, and the popup is drawn and
// touched as the turned box it is; from the selection it opens straight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/screens/popup_setting.h"
#include "game/ui/ui_manager.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

float ScreenTurn(RectTransform& box) {
    UiSystem::Of(box.world()).Rebuild();  // as the next touch or draw lays it out
    const ScreenMapping& m = box.localToScreen();
    return std::atan2(m.c, m.a) * kRadToDeg;
}

TEST(SettingsRealPath, InGameThePanelOpensTurnedByOneDegree) {
    RealGame game;
    game.Launch();
    game.ToShootingView();
    ASSERT_TRUE(game.finger.Run(R"([{"tap": "ScreenInGame.OnBtnSettingClick"}, {"wait": 0.5}])"));
    PopupSetting* popup = game.world->FindObjectOfType<UIManager>()->GetPopup<PopupSetting>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->canvasGroup->blocksRaycasts);
    EXPECT_NEAR(popup->tfPanel->transform().localRotation().AngleZ(), 1.0f, 1e-3f);
    EXPECT_NEAR(ScreenTurn(*popup->tfPanel), 1.0f, 1e-3f) << "laid out and drawn turned";
    ASSERT_TRUE(game.finger.Run(R"([{"tap": "PopupSetting.btnClose"}, {"wait": 0.5}])"));
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts) << "its turned close button takes the touch";

    // Home; the rating popup that greets the first return is put off, then the selection's settings.
    ASSERT_TRUE(game.finger.Run(R"([{"tap": "ScreenInGame.OnBtnHomeClick"}, {"wait": 1},
        {"tap": "RateUs.OnBtnNotNowClick"}, {"wait": 0.5},
        {"tap": "ScreenSelect.OnBtnSettingClick"}, {"wait": 0.5}])"));
    ASSERT_TRUE(popup->canvasGroup->blocksRaycasts);
    EXPECT_NEAR(ScreenTurn(*popup->tfPanel), 0.0f, 1e-3f) << "from the selection it stands straight";
}

}  // namespace
}  // namespace brasslyn::testing
