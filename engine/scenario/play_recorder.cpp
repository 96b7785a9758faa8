/*
 * Turns raw input events and focus changes into a scenario script that is saved while play goes
 * on. Events are stamped with the frame they will land in and kept in memory; Script turns the
 * stamps into "frames" steps between the launch steps and the end of play. Write builds the whole
 * script anew on each call, so nothing is appended to an earlier file. The step names and value
 * shapes must stay those of the step table in scenario_steps.cpp, which plays them back.
 */
#include "engine/scenario/play_recorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/persist/storage.h"

namespace brasslyn {

namespace {

constexpr int64_t kFramesBetweenWrites = 600;  // ten seconds of play

nlohmann::json Point(Vec3 v) {
    return nlohmann::json::array({v.x, v.y});
}
nlohmann::json Acceleration(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json StepOf(const Input::RawEvent& e) {
    using K = Input::RawEvent;
    switch (e.kind) {
        case K::PointerDown:
            return {{"pointerDown", Point(e.value)}};
        case K::PointerMove:
            return {{"pointerMove", Point(e.value)}};
        case K::PointerUp:
            return {{"pointerUp", Point(e.value)}};
        case K::Back:
            return {{"backKey", true}};
        case K::Jolt:
            return {{"jolt", Acceleration(e.value)}, {"joltFrames", e.frames}};
        case K::DeviceAcceleration:
        case K::ControllerAcceleration:
            // A sensor that is gone is written as null, which the accelerometer step takes as an
            // order to clear that sensor.
            return {{"accelerometer", e.present ? Acceleration(e.value) : nlohmann::json()},
                    {"source", e.kind == K::DeviceAcceleration ? "device" : "controller"}};
        case K::ScreenSize:
            // The event carries floats, but the screenSize step takes whole pixels.
            return {{"screenSize", {static_cast<int>(e.value.x), static_cast<int>(e.value.y)}}};
        case K::ControllerStick:
            return {{"controllerStick", Point(e.value)}};
        case K::ControllerButtonA:
            return {{"controllerButtonA", e.value.x != 0}};
        case K::ControllerTrigger:
            return {{"controllerTrigger", e.value.x}};
        case K::ControllerRotationRate:
            return {{"controllerGyro", e.present ? Acceleration(e.value) : nlohmann::json()}};
        case K::ControllerCleared:
            return {{"controllerCleared", true}};
    }
    return {};
}

}  // namespace

PlayRecorder::PlayRecorder(World& world, std::string path, const nlohmann::json& launchSteps)
    : world_(world), path_(std::move(path)), launch_(launchSteps.dump()) {
    // A fresh input's controller reads its stick, A and trigger at rest (present, 0).
    using K = Input::RawEvent;
    // Without this, the first zero reading of these three would differ from a default Reading and
    // be recorded as a change.
    for (K::Kind k : {K::ControllerStick, K::ControllerButtonA, K::ControllerTrigger})
        readings_[k].present = true;
}

PlayRecorder::~PlayRecorder() {
    // The observer holds this recorder's address, so it has to go before the recorder does. A
    // recorder that was not attached leaves the world's observer as it is.
    if (attached_) world_.input().SetRawEventObserver(nullptr);
}

void PlayRecorder::Attach() {
    attached_ = true;
    world_.input().SetRawEventObserver([this](const Input::RawEvent& e) { Record(e); });
}

bool PlayRecorder::IsReading(Input::RawEvent::Kind kind) {
    using K = Input::RawEvent;
    switch (kind) {
        case K::DeviceAcceleration:
        case K::ControllerAcceleration:
        case K::ControllerStick:
        case K::ControllerButtonA:
        case K::ControllerTrigger:
        case K::ControllerRotationRate:
            return true;
        default:
            return false;
    }
}

void PlayRecorder::Record(const Input::RawEvent& e) {
    using K = Input::RawEvent;
    if (IsReading(e.kind)) {
        // An absent sensor's value is zeroed, so two absent readings compare equal whatever the
        // events carried.
        Reading now{e.present, e.present ? e.value : Vec3{}};
        if (readings_[e.kind] == now) return;
        readings_[e.kind] = now;
    } else if (e.kind == K::ControllerCleared) {
        // Everything of the controller at rest: stick and trigger at 0, A up, no gyro or accelerometer.
        const K::Kind parts[] = {K::ControllerAcceleration, K::ControllerStick, K::ControllerButtonA,
                                 K::ControllerTrigger, K::ControllerRotationRate};
        bool changed = false;
        for (K::Kind part : parts) {
            Reading rest{
                part == K::ControllerStick || part == K::ControllerButtonA || part == K::ControllerTrigger,
                {}};
            // Compared before the line below overwrites it. One part away from rest is enough to
            // keep the event; with all five at rest it is dropped.
            changed = changed || !(readings_[part] == rest);
            // The readings follow the clearing, so a trigger held at 0.5 before and after it is
            // recorded again.
            readings_[part] = rest;
        }
        if (!changed) return;
    }
    // Everything given between two frames lands in the next one.
    events_.push_back({world_.time().frameCount + 1, false, e, false});
}

void PlayRecorder::Focus(bool inFront) {
    // Focus changes share one list with the input events, which keeps their order within a frame.
    events_.push_back({world_.time().frameCount + 1, true, {}, inFront});
}

void PlayRecorder::AfterFrame() {
    if (world_.time().frameCount - writtenAtFrame_ >= kFramesBetweenWrites) Write();
}

// With events landing in frames 1, 1 and 5 and nine frames played, the launch steps are followed
// by two event steps, {"frames": 4}, the third event and {"frames": 5}: nine frames again.
nlohmann::json PlayRecorder::Script() const {
    nlohmann::json script = nlohmann::json::parse(launch_);
    int64_t next = 1;  // the frame the next step lands in
    auto playTo = [&](int64_t frame) {
        if (frame > next) script.push_back({{"frames", frame - next}});
        next = std::max(next, frame);
    };
    for (const Event& e : events_) {
        playTo(e.frame);
        script.push_back(e.isFocus ? nlohmann::json{{"focus", e.inFront}} : StepOf(e.raw));
    }
    // Frames played after the last event count too, so the replay lasts as long as the play did.
    playTo(world_.time().frameCount + 1);
    return script;
}

bool PlayRecorder::Write() {
    // Set before the attempt, so AfterFrame tries a failed write again 600 frames later and not
    // after the very next frame.
    writtenAtFrame_ = world_.time().frameCount;
    // One step a line: a recording stays readable and diffable.
    std::string text = "[\n";
    nlohmann::json script = Script();
    for (size_t i = 0; i < script.size(); ++i)
        text += script[i].dump() + (i + 1 < script.size() ? ",\n" : "\n");
    text += "]\n";
    std::string part = path_ + ".part";
    std::string cause;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out an error still hidden in the buffer before the stream is tested.
        out.flush();
        if (!out) cause = "cannot write " + part;
    }
    std::error_code ec;
    if (cause.empty()) {
        // The block above has closed the stream by now, as some platforms refuse to rename an open
        // file. An earlier recording stays as it was until this replaces it.
        std::filesystem::rename(part, path_, ec);
        if (ec) cause = ec.message();
    }
    if (cause.empty()) return true;
    // This call overwrites ec, which is why the cause was copied as text first.
    std::filesystem::remove(part, ec);
    if (!failureTold_) {
        failureTold_ = true;
        std::fprintf(stderr, "brasslyn: the recording cannot be written to %s: %s\n", path_.c_str(),
                     cause.c_str());
        Debug::LogError("The recording cannot be written to {}: {}; the game goes on and tries again", path_,
                        cause);
    }
    return false;
}

nlohmann::json RecordingLaunchSteps(World& world, const std::string& localNow,
                                    const std::string& recordPath) {
    // The kinds of step added here are all marked atLaunch in the step table. RunLaunchSteps stops
    // at the first step that is not, so another kind put among them would leave the rest until
    // after launch.
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"seed", world.options().seed}});
    steps.push_back({{"screenSize", {world.input().screenWidth(), world.input().screenHeight()}}});
    // Going through text turns the storage's JSON into the nlohmann::json that the steps are built
    // of.
    nlohmann::json prefs = nlohmann::json::parse(Storage::Of(world).prefs().ToJson().dump());
    if (!prefs.empty()) steps.push_back({{"pref", prefs}});
    nlohmann::json records = nlohmann::json::parse(AllRecords(Storage::Of(world)).dump());
    if (!records.empty()) steps.push_back({{"saved", records}});
    nlohmann::json platform = {{"clock", localNow}};
    for (const char* ready :
         {"interstitialReady", "rewardedReady", "bannerReady", "mrecReady", "appOpenReady", "secondaryReady"})
        platform[ready] = true;
    platform["recordingTo"] = recordPath;
    steps.push_back({{"platform", platform}});
    return steps;
}

}  // namespace brasslyn
