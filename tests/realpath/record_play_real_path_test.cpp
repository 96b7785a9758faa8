// "Record play" in the settings: a player who never read the command line finds it in the settings
// popup; pressing it asks the platform to start the game again recording into the data folder.
#include <gtest/gtest.h>

#include <regex>

#include "game/screens/popup_setting.h"
#include "game/ui/ui_manager.h"
#include "tests/realpath/real_game.h"
#include "tests/realpath/real_run.h"

namespace brasslyn::testing {
namespace {

TEST(RecordPlayRealPath, TheSettingsButtonAsksForARecordedRestartIntoTheDataFolder) {
    // The machine-gun scene is loaded straight (its mode opens only after the handgun challenges);
    // its selection opens the same settings popup.
    struct Case {
        const char* mode;
        const char* toSettings;
    } cases[] = {
        {"handgun", R"([{"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},
            {"tap": "ScreenSelect.OnBtnSettingClick"}, {"wait": 0.5}])"},
        {"machinegun", R"([{"wait": 11}, {"load": "MachineGun"}, {"wait": 1.5},
            {"tap": "McScreenSelect.OnBtnSettingClick"}, {"wait": 0.5}])"},
    };
    for (const Case& c : cases) {
        Json steps = Json::parse(R"([{"pref": {"Full_Tutorial": 1}}])");
        Append(steps, Json::parse(c.toSettings));
        Append(steps, Json::parse(R"([{"tap": "PopupSetting.OnBtnRecordPlayClick"}, {"wait": 0.2}])"));
        RealRun run = RunGame(steps, std::string("record-play-") + c.mode);
        ASSERT_EQ(run.result.exitCode, 0) << c.mode << "\n" << run.result.output;
        std::vector<Json> requests;
        for (const Json& e : RealRun::Of(run.trace, "platform"))
            if (e.value("request", "") == "restartRecording") requests.push_back(e);
        ASSERT_EQ(requests.size(), 1u) << c.mode;
        std::string file = requests[0]["file"];
        EXPECT_TRUE(std::regex_search(file, std::regex("/data/recordings/play-[0-9]{8}-[0-9]{6}\\.json$")))
            << c.mode << ": " << file;
    }
}

TEST(RecordPlayRealPath, WhileRecordingTheButtonTellsWhereTheFileGoesAndRestartsNothing) {
    RealGame game;
    game.fakes.recording.SetCurrentFile("/home/p/recordings/play-1.json");
    game.Launch();
    ASSERT_TRUE(game.finger.Run(R"([{"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},
        {"tap": "ScreenSelect.OnBtnSettingClick"}, {"wait": 0.5}])"));
    PopupSetting* popup = game.world->FindObjectOfType<UIManager>()->GetPopup<PopupSetting>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->txtRecordPlay.get(), nullptr);
    EXPECT_EQ(popup->txtRecordPlay->text, "RECORDING…");
    ASSERT_TRUE(game.finger.Run(R"([{"tap": "PopupSetting.OnBtnRecordPlayClick"}, {"wait": 0.2},
        {"tap": "PopupSetting.OnBtnRecordPlayClick"}, {"wait": 0.2}])"));
    EXPECT_EQ(game.fakes.recording.restarts, 0);
    int told = 0;
    for (const std::string& toast : game.fakes.device.toasts)
        if (toast == "Recording play to /home/p/recordings/play-1.json. Close the game to finish.") ++told;
    EXPECT_EQ(told, 2) << "each press tells it again";
}

}  // namespace
}  // namespace brasslyn::testing
