// Recorded play through the window backend: a scripted player's mouse, keys and focus changes go in
// as SDL events on SDL's offscreen video driver, from the start-up scene with the shipped content to
// a loaded handgun that fires; the recording, replayed headless by the built game, gives the same
// trace event for event.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "engine/sdl/recorded_play.h"
#include "tests/game/game_test_world.h"
#include "tests/scenario/run_binary.h"
#include "tests/support/temp_dir.h"

namespace brasslyn {
namespace {

using Json = nlohmann::json;

// What the scripted player does, one action after another, each taking its frames.
struct Action {
    enum Kind { Wait, Tap, Drag, Key, Focus, Quit } kind;
    Json target;     // Tap, Drag: as a scenario step names it
    Vec2 by;         // Drag: screen pixels, y up
    int frames = 0;  // Wait, Drag
    SDL_Keycode key = 0;
    bool inFront = true;  // Focus
};

Action WaitFor(double seconds) {
    return {Action::Wait, {}, {}, static_cast<int>(std::lround(seconds * 60))};
}
Action TapOn(const char* target) {
    return {Action::Tap, target};
}

// Pushes the player's SDL events before each frame's events are read, as a mouse, a keyboard and a
// window manager would.
class ScriptedPlayer {
  public:
    ScriptedPlayer(World& world, std::vector<Action> actions) : world_(world), actions_(std::move(actions)) {}

    void BeforeEvents() {
        while (next_ < actions_.size()) {
            const Action& a = actions_[next_];
            int tick = tick_++;
            switch (a.kind) {
                case Action::Wait:
                    if (tick < a.frames) return;
                    break;
                case Action::Tap:
                    if (tick == 0) {
                        if (!Locate(a.target)) return Give(SDL_QUIT);
                        return Mouse(SDL_MOUSEBUTTONDOWN, at_);
                    }
                    Mouse(SDL_MOUSEBUTTONUP, at_);
                    Done();
                    return;
                case Action::Drag:
                    if (tick == 0) {
                        if (!Locate(a.target)) return Give(SDL_QUIT);
                        from_ = at_;
                        return Mouse(SDL_MOUSEBUTTONDOWN, at_);
                    }
                    if (tick <= a.frames)
                        return Mouse(SDL_MOUSEMOTION, from_ + a.by * (static_cast<float>(tick) / a.frames));
                    Mouse(SDL_MOUSEBUTTONUP, from_ + a.by);
                    Done();
                    return;
                case Action::Key: {
                    SDL_Event e{};
                    e.type = SDL_KEYDOWN;
                    e.key.keysym.sym = a.key;
                    SDL_PushEvent(&e);
                    e.type = SDL_KEYUP;
                    SDL_PushEvent(&e);
                    Done();
                    return;
                }
                case Action::Focus: {
                    SDL_Event e{};
                    e.type = SDL_WINDOWEVENT;
                    e.window.event = a.inFront ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
                    SDL_PushEvent(&e);
                    Done();
                    return;
                }
                case Action::Quit:
                    return Give(SDL_QUIT);
            }
            Done();
        }
    }

  private:
    void Done() {
        ++next_;
        tick_ = 0;
    }
    bool Locate(const Json& target) {
        std::string error;
        auto p = ScenarioRunner::ResolvePoint(world_, target, error);
        if (!p) ADD_FAILURE() << target.dump() << ": " << error;
        if (p) at_ = *p;
        return p.has_value();
    }
    // A screen point (y up) as the window's mouse coordinates (y down).
    void Mouse(Uint32 type, Vec2 screen) {
        SDL_Event e{};
        e.type = type;
        int x = static_cast<int>(std::lround(screen.x));
        int y = static_cast<int>(std::lround(world_.input().screenHeight() - screen.y));
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Give(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        next_ = actions_.size();
    }

    World& world_;
    std::vector<Action> actions_;
    size_t next_ = 0;
    int tick_ = 0;
    Vec2 at_, from_;
};

std::vector<Json> ReadTrace(const std::string& path) {
    std::vector<Json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(Json::parse(line));
    return events;
}

size_t Count(const std::vector<Json>& trace, const std::string& ev) {
    size_t n = 0;
    for (const Json& e : trace) n += e.value("ev", "") == ev;
    return n;
}

// The video driver for this test only; the other tests run with the environment they had.
struct OffscreenVideo {
    OffscreenVideo() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);  // not a GL emulation on every core
    }
    ~OffscreenVideo() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        unsetenv("SDL_RENDER_DRIVER");
    }
};

TEST(RecordedPlay, AWindowedRunToAShotReplaysHeadlessToTheSameTrace) {
    testing::TempDir dir("recorded-play");
    const std::string data = dir / "data", recording = dir / "play.json",
                      recordedTrace = dir / "window.jsonl", replayTrace = dir / "replay.jsonl";
    {
        // A returning player: the tutorial was done in an earlier run.
        World earlier;
        Storage::Of(earlier).Open(earlier, data);
        Storage::Of(earlier).prefs().SetInt("Full_Tutorial", 1);
    }
    {
        OffscreenVideo video;
        WorldOptions options;
        options.content = testing::BakedContent();
        options.seed = 7;  // the replay runs with the default seed: the script carries this one
        options.headless = true;
        World world(options);
        ASSERT_TRUE(world.trace().Open(recordedTrace));
        OpenGameServices(world, data);
        ScriptedPlayer player(world, {
                                         WaitFor(11),
                                         TapOn("ScreenMenu.OnGun4Mode"),
                                         WaitFor(1.5),
                                         TapOn("ScreenSelect.btnNext"),
                                         WaitFor(0.5),
                                         TapOn("ScreenSelect.btnNext"),
                                         WaitFor(0.5),
                                         TapOn("ScreenSelect.btnSelect"),
                                         WaitFor(2),
                                         TapOn("ScreenInGame.OnBtnDoneClick"),
                                         WaitFor(2),
                                         // Away from the window and back.
                                         {Action::Focus, {}, {}, 0, 0, false},
                                         WaitFor(0.2),
                                         {Action::Focus, {}, {}, 0, 0, true},
                                         TapOn("GunClip"),
                                         WaitFor(1),
                                         {Action::Drag, "GunReloadPart", {0, -180}, 12},
                                         WaitFor(0.5),
                                         {Action::Key, {}, {}, 0, SDLK_j},
                                         WaitFor(0.2),  // the shake key
                                         TapOn("GunLock"),
                                         WaitFor(0.5),
                                         TapOn("GunTrigger"),
                                         WaitFor(0.5),
                                         {Action::Key, {}, {}, 0, SDLK_ESCAPE},
                                         WaitFor(0.5),
                                         {Action::Quit},
                                     });
        WindowOptions window;
        window.width = 480, window.height = 270,
        window.sizeGiven = true;  // small: drawn in software every frame
        window.paced = false;
        window.beforeEvents = [&player] { player.BeforeEvents(); };
        ASSERT_EQ(RunRecordedWindow(world, window, recording, "2026-12-28T13:05:00"), 0);
    }
    std::vector<Json> recorded = ReadTrace(recordedTrace);
    ASSERT_EQ(Count(recorded, "shot"), 1u) << "the scripted player fired the gun once";
    EXPECT_GE(Count(recorded, "casing"), 1u);

    Json script = Json::parse(testing::ReadText(recording));
    ASSERT_TRUE(script.is_array());
    EXPECT_EQ(script[0], (Json{{"seed", 7}}));
    EXPECT_EQ(script[1], (Json{{"screenSize", {1280, 720}}}));
    EXPECT_EQ(script[2]["pref"]["Full_Tutorial"], 1) << "the stored preferences come first";
    EXPECT_EQ(script[3]["platform"]["clock"], "2026-12-28T13:05:00");

    // The replay starts from the same empty folder, so paths in log lines read the same.
    std::filesystem::remove_all(data);
    testing::RunResult replay = testing::RunBrasslyn("--headless --script '" + recording + "' --trace '" +
                                                     replayTrace + "' --data-dir '" + data + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    std::vector<Json> replayed = ReadTrace(replayTrace);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "trace event " << i;
}

// The built game, recording until its window closes (SDL turns the terminate signal into a close),
// and a recording it cannot write, which stops nothing.
testing::RunResult RunWindowedGame(const std::string& args) {
    std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software "
        "SDL_AUDIODRIVER=dummy "
        "timeout --preserve-status -s TERM 3 '" +
        std::string(BRASSLYN_BINARY) + "' --width 320 --height 240 " + args + " 2>&1";
    testing::RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TEST(RecordedPlay, TheGameRecordsUntilItsWindowClosesAndReplaysIt) {
    testing::TempDir dir("record-binary");
    const std::string data = dir / "data", recording = dir / "play.json";
    testing::RunResult run = RunWindowedGame("--record '" + recording + "' --trace '" +
                                             (dir / "window.jsonl") + "' --data-dir '" + data + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Json script = Json::parse(testing::ReadText(recording), nullptr, false);
    ASSERT_TRUE(script.is_array()) << testing::ReadText(recording);
    EXPECT_FALSE(ScenarioRunner::Validate(script));
    EXPECT_EQ(script[0], (Json{{"seed", 1}}));
    EXPECT_NE(std::find(script.begin(), script.end(), Json{{"screenSize", {320, 240}}}), script.end())
        << "the window's size, from its first frame";

    std::filesystem::remove_all(data);
    testing::RunResult replay = testing::RunBrasslyn("--headless --script '" + recording + "' --trace '" +
                                                     (dir / "replay.jsonl") + "' --data-dir '" + data + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    // The window's run opened a sound device and said so; the rest is the same.
    std::vector<Json> window;
    for (const Json& e : ReadTrace(dir / "window.jsonl"))
        if (e.value("message", "").rfind("Audio: ", 0) != 0) window.push_back(e);
    EXPECT_EQ(ReadTrace(dir / "replay.jsonl"), window);
}

TEST(RecordedPlay, AFileThatCannotBeWrittenIsToldAndTheGameGoesOn) {
    testing::TempDir dir("record-nowhere");
    testing::RunResult run = RunWindowedGame("--record '" + (dir / "no/such/folder/play.json") +
                                             "' --data-dir '" + (dir / "data") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("brasslyn: the recording cannot be written to " + (dir / "no/such/folder/play.json")),
        std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace brasslyn
