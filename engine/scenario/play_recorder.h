#pragma once
// A recording of play: what the player gives the game, written as a scenario script that replays
// it. It holds the launch steps the run started with (seed, screen, device, stored data),
// then every raw event the input layer is given (pointer down, move and up at their screen points,
// the back key, the shake key's jolt, accelerometer readings as they change, screen size changes)
// and every focus change, each before the frame it landed in, with "frames" steps between them.
// Replayed headless at the fixed step, the script gives the game the same input in the same frames.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace brasslyn {

class World;

class PlayRecorder {
  public:
    // Records into `path`; nothing is written before Write.
    PlayRecorder(World& world, std::string path, const nlohmann::json& launchSteps);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // From now on every raw event of the world's input is recorded (call once the first scene
    // is built, after the launch steps have run).
    void Attach();
    // The window gained (true) or lost (false) the focus: the game came back or went away.
    void Focus(bool inFront);
    // After each frame: the file is written again every few seconds of play, so a crash keeps
    // nearly all of it.
    void AfterFrame();

    // The script so far: the launch steps, the events, and frames up to the last frame played.
    nlohmann::json Script() const;
    // Writes the script (through a temporary file beside it, so the file is always whole). A
    // failure is logged once a run, with the file and the cause, and the game goes on.
    bool Write();

  private:
    struct Event {
        int64_t frame;  // the frame it lands in
        bool isFocus;
        Input::RawEvent raw;
        bool inFront;
    };
    void Record(const Input::RawEvent& e);

    World& world_;
    std::string path_;
    std::string launch_;  // the launch steps as JSON text
    std::vector<Event> events_;
    bool attached_ = false;
    // What the sensors and the controller read as last recorded: they are read every frame and
    // recorded when they change. It starts as a fresh world's input starts (nothing connected).
    struct Reading {
        bool present = false;
        Vec3 value;
        bool operator==(const Reading&) const = default;
    };
    static constexpr int kReadings = Input::RawEvent::ControllerCleared;  // kinds up to it
    Reading readings_[kReadings + 1];
    static bool IsReading(Input::RawEvent::Kind kind);
    bool failureTold_ = false;
    int64_t writtenAtFrame_ = 0;
};

// The steps a recording starts with, run before the first scene in the recorded run and in its
// replay alike: the world's seed, the screen as it is now, the stored preferences and saved records
// (a replay on a fresh data folder starts from the player's profile), and the scripted
// device services (every ad kind fills, the clock at `localNow`, "2026-12-28T13:05:00", and the
// file being recorded, so the settings' "Record play" answers alike in the run and its replay).
nlohmann::json RecordingLaunchSteps(World& world, const std::string& localNow, const std::string& recordPath);

}  // namespace brasslyn
