// The recording of play: each raw input event and focus change as a script step before the frame it
// lands in, and that script replayed giving the input layer the same events in the same frames.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/persist/save_store.h"
#include "engine/persist/storage.h"
#include "engine/scenario/play_recorder.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "platform/platform.h"
#include "platform/play_recording.h"
#include "tests/scenario/run_binary.h"
#include "tests/support/temp_dir.h"

namespace brasslyn {
namespace {

using Json = nlohmann::json;

// A player's few frames: a tap, a move and lift in one frame with a tilt, the shake key and the
// controller's stick and A, readings that do not change, a trip to the background with the back
// key, a resize and the controller unplugged.
void Play(World& world, PlayRecorder& recorder) {
    Input& input = world.input();
    input.ClearDeviceAcceleration();  // no sensor and no controller, as from the start: nothing to record
    input.ClearController();
    input.QueuePointerDown({10, 20});
    world.StepFixed();
    world.StepFixed();
    world.StepFixed();
    input.QueuePointerMove({15.5f, 25});
    input.QueuePointerUp({15.5f, 25});
    input.SetDeviceAcceleration({0, 0.5f, -1});
    input.StartJolt({3, 0, 0}, 6);
    input.SetControllerStick({0.5f, 0});
    input.SetControllerStick({0.5f, 0});
    input.SetControllerButtonA(true);
    world.StepFixed();
    input.SetDeviceAcceleration({0, 0.5f, -1});
    recorder.Focus(false);
    input.QueueBack();
    world.StepFixed();
    world.StepFixed();
    input.SetScreenSize(800, 600);
    input.ClearController();  // unplugged
    world.StepFixed();
}

const Json kLaunch = Json::parse(R"([{"seed": 3}])");

const Json kExpected = Json::parse(R"([
    {"seed": 3},
    {"pointerDown": [10, 20]}, {"frames": 3},
    {"pointerMove": [15.5, 25]}, {"pointerUp": [15.5, 25]},
    {"accelerometer": [0, 0.5, -1], "source": "device"}, {"jolt": [3, 0, 0], "joltFrames": 6},
    {"controllerStick": [0.5, 0]}, {"controllerButtonA": true}, {"frames": 1},
    {"focus": false}, {"backKey": true}, {"frames": 2},
    {"screenSize": [800, 600]}, {"controllerCleared": true}, {"frames": 1}
])");

TEST(PlayRecorder, EachEventIsAStepBeforeTheFrameItLandsIn) {
    World world;
    PlayRecorder recorder(world, "/dev/null", kLaunch);
    recorder.Attach();
    Play(world, recorder);
    EXPECT_EQ(recorder.Script(), kExpected);
    EXPECT_FALSE(ScenarioRunner::Validate(recorder.Script()));
}

TEST(PlayRecorder, ItsScriptGivesTheInputLayerTheSameEventsAgain) {
    World replay;
    PlayRecorder again(replay, "/dev/null", kLaunch);
    again.Attach();
    ScenarioRunner runner(replay, kExpected, {});
    while (runner.BeforeFrame()) replay.StepFixed();
    ASSERT_FALSE(runner.failed()) << runner.error();
    EXPECT_EQ(replay.options().seed, 3u);
    // Focus changes come from the window backend, not from the input layer.
    Json expected = Json::array();
    for (const Json& step : kExpected)
        if (!step.contains("focus")) expected.push_back(step);
    Json got = again.Script();
    EXPECT_EQ(got, expected);
}

TEST(PlayRecorder, WritesAWholeFileOrSaysWhyNot) {
    testing::TempDir dir("recorder");
    World world;
    PlayRecorder recorder(world, dir / "play.json", kLaunch);
    recorder.Attach();
    Play(world, recorder);
    ASSERT_TRUE(recorder.Write());
    EXPECT_EQ(Json::parse(testing::ReadText(dir / "play.json")), kExpected);
    EXPECT_FALSE(std::filesystem::exists(dir / "play.json.part"));

    PlayRecorder nowhere(world, dir / "no/such/folder/play.json", kLaunch);
    EXPECT_FALSE(nowhere.Write());
    EXPECT_FALSE(nowhere.Write()) << "and again later, the game going on";
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// A replay on a fresh data folder starts from the recorded player's profile.
TEST(PlayRecorder, LaunchStepsCarryTheSeedTheScreenAndTheStoredData) {
    testing::TempDir dir("recorder-launch");
    WorldOptions options;
    options.seed = 42;
    World player(options);
    OpenGameServices(player, dir / "player");
    player.input().SetScreenSize(1024, 600);
    Storage::Of(player).prefs().SetInt("music", 0);
    ASSERT_TRUE(Storage::Of(player).saves().Save("DataCurrency", Json{{"coins", 120}}));
    Json launch = RecordingLaunchSteps(player, "2026-12-28T13:05:00", "/tmp/play.json");
    EXPECT_EQ(launch, Json::parse(R"([
        {"seed": 42}, {"screenSize": [1024, 600]}, {"pref": {"music": 0}},
        {"saved": {"DataCurrency": {"coins": 120}}},
        {"platform": {"clock": "2026-12-28T13:05:00", "interstitialReady": true, "rewardedReady": true,
                      "bannerReady": true, "mrecReady": true, "appOpenReady": true, "secondaryReady": true,
                      "recordingTo": "/tmp/play.json"}}
    ])"));

    World replay;
    OpenGameServices(replay, dir / "replay");
    ScenarioHooks hooks;
    InstallScenarioHooks(replay, hooks);
    ScenarioRunner runner(replay, launch, hooks);
    ASSERT_TRUE(runner.RunLaunchSteps()) << runner.error();
    EXPECT_EQ(replay.options().seed, 42u);
    EXPECT_EQ(replay.NextRandom(), player.NextRandom()) << "the same sequence from here on";
    EXPECT_EQ(replay.input().screenWidth(), 1024);
    EXPECT_EQ(Storage::Of(replay).prefs().GetInt("music", 1), 0);
    EXPECT_EQ(Storage::Of(replay).saves().Load("DataCurrency"), (Json{{"coins", 120}}));
    ASSERT_NE(Platform(replay).recording, nullptr);
    EXPECT_EQ(Platform(replay).recording->CurrentFile(), "/tmp/play.json")
        << "the replay's Record play answers as the recording's did";
}

}  // namespace
}  // namespace brasslyn
