#include "engine/scenario/scenario_steps.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/script_checks.h"
#include "engine/scene/scene_manager.h"

namespace brasslyn {

namespace {

using Json = nlohmann::json;
using Check = std::optional<std::string>;
using R = StepResult;

int FramesFor(double seconds) {
    return std::max(
        1,
        static_cast<int>(std::ceil(SecondsToMicros(seconds) / static_cast<double>(kFixedStepMicros) - 1e-9)));
}

double SecondsOf(const Json& step, double otherwise) {
    auto it = step.find("seconds");
    return it == step.end() ? otherwise : it->get<double>();
}

bool IsVector(const Json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}

Vec2 VectorOf(const Json& v) {
    return {v[0].get<float>(), v[1].get<float>()};
}

Vec3 Vec3Of(const Json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The shape of a target, then its numbers.
Check CheckTarget(const Json& t) {
    const char* kShapes =
        "a target is \"Class\", \"Class.member\", {\"class\", \"index\"}, {\"object\"} or {\"screen\": [X, "
        "Y]}";
    if (t.is_string() && !t.get<std::string>().empty()) return std::nullopt;
    if (!t.is_object()) return kShapes;
    if (t.contains("class")) {
        if (!t["class"].is_string()) return "\"class\" takes a class name";
        if (t.contains("index") && !(t["index"].is_number_integer() && t["index"].get<int64_t>() >= 0))
            return "\"index\" takes a count >= 0";
    } else if (t.contains("object")) {
        if (!t["object"].is_string()) return "\"object\" takes a path in the hierarchy";
    } else if (t.contains("screen")) {
        if (!IsVector(t["screen"])) return "\"screen\" takes [X, Y]";
    } else {
        return kShapes;
    }
    if (t.contains("index") && !IsCount(t["index"], kMaxIndex))
        return fmt::format("\"index\" takes a count from 0 to {}", kMaxIndex);
    if (t.contains("screen") && !IsScreenVector(t["screen"]))
        return fmt::format("\"screen\" takes [X, Y] within {} pixels", kMaxPixels);
    return std::nullopt;
}

// Puts the finger on the target; false with the reason in run.error.
bool PointAt(StepRun& run, const Json& target) {
    auto p = ScenarioRunner::ResolvePoint(run.world, target, run.error);
    if (p) run.pointer = *p;
    return p.has_value();
}

// Shared by drag and move: from the drag start, evenly by `by` over the frames of `seconds`.
R MoveAlong(StepRun& run, const Json& by, int moveTick) {
    int frames = FramesFor(SecondsOf(run.step, 0.0));
    if (moveTick < frames) {
        run.pointer = run.dragStart + VectorOf(by) * (static_cast<float>(moveTick + 1) / frames);
        run.world.input().QueuePointerMove(run.pointer);
        return R::Frame;
    }
    return R::Done;
}

Check NoCheck(const Json&, const Json&) {
    return std::nullopt;
}
int NoFrames(const Json&, const Json&) {
    return 0;
}
int OneFrame(const Json&, const Json&) {
    return 1;
}

// ---- wait {"wait": SECONDS}: frames until that much real (unscaled) time has passed
Check CheckWait(const Json&, const Json& v) {
    if (!(v.is_number() && v.get<double>() >= 0)) return "\"wait\" takes seconds >= 0";
    if (!InRange(v, 0, kMaxStepSeconds))
        return fmt::format("\"wait\" takes from 0 to {} seconds", kMaxStepSeconds);
    return std::nullopt;
}
R Wait(StepRun& run) {
    Time& time = run.world.time();
    if (run.tick == 0)
        run.waitUntilMicros = time.unscaledTimeMicros + SecondsToMicros(run.value.get<double>());
    return time.unscaledTimeMicros < run.waitUntilMicros ? R::Frame : R::Done;
}
int WaitFrames(const Json&, const Json&) {
    return kUntilItsTime;
}

// ---- frames {"frames": N}
Check CheckFrames(const Json&, const Json& v) {
    if (!(v.is_number_integer() && v.get<int>() >= 0)) return "\"frames\" takes a count >= 0";
    if (!IsCount(v, kMaxStepFrames))
        return fmt::format("\"frames\" takes a count from 0 to {}", kMaxStepFrames);
    return std::nullopt;
}
R Frames(StepRun& run) {
    return run.tick < run.value.get<int>() ? R::Frame : R::Done;
}
int FramesFrames(const Json&, const Json& v) {
    return v.get<int>();
}

// ---- tap {"tap": TARGET}: pressed in one frame, released in the next
Check CheckTap(const Json&, const Json& v) {
    return CheckTarget(v);
}
R Tap(StepRun& run) {
    if (run.tick == 0) {
        if (!PointAt(run, run.value)) return R::Failed;
        run.world.input().QueuePointerDown(run.pointer);
        return R::Frame;
    }
    run.world.input().QueuePointerUp(run.pointer);
    return R::DoneWithFrame;
}
int TwoFrames(const Json&, const Json&) {
    return 2;
}

// ---- press {"press": TARGET} and release {"release": true}
R Press(StepRun& run) {
    if (!PointAt(run, run.value)) return R::Failed;
    run.world.input().QueuePointerDown(run.pointer);
    return R::DoneWithFrame;
}
R Release(StepRun& run) {
    run.world.input().QueuePointerUp(run.pointer);
    return R::DoneWithFrame;
}

// ---- drag {"drag": TARGET, "by": [DX, DY], "seconds": S}: pressed in one frame, moved evenly over
// the frames of S, released in the frame after
Check CheckDrag(const Json& s, const Json& v) {
    if (auto t = CheckTarget(v)) return t;
    if (!(s.contains("by") && IsVector(s["by"]))) return "\"drag\" needs \"by\": [DX, DY] and \"seconds\"";
    if (!IsScreenVector(s["by"])) return fmt::format("\"by\" takes [DX, DY] within {} pixels", kMaxPixels);
    return std::nullopt;
}
R Drag(StepRun& run) {
    if (run.tick == 0) {
        if (!PointAt(run, run.value)) return R::Failed;
        run.world.input().QueuePointerDown(run.pointer);
        run.dragStart = run.pointer;
        return R::Frame;
    }
    if (MoveAlong(run, run.step["by"], run.tick - 1) == R::Frame) return R::Frame;
    run.world.input().QueuePointerUp(run.pointer);
    return R::DoneWithFrame;
}
int DragFrames(const Json& s, const Json&) {
    return FramesFor(SecondsOf(s, 0.0)) + 2;
}

// ---- move {"move": [DX, DY], "seconds": S}: the held finger, evenly over the frames of S
Check CheckMove(const Json&, const Json& v) {
    if (!IsVector(v)) return "\"move\" takes [DX, DY]";
    if (!IsScreenVector(v)) return fmt::format("\"move\" takes [DX, DY] within {} pixels", kMaxPixels);
    return std::nullopt;
}
R Move(StepRun& run) {
    if (run.tick == 0) run.dragStart = run.pointer;
    return MoveAlong(run, run.value, run.tick);
}
int MoveFrames(const Json& s, const Json&) {
    return FramesFor(SecondsOf(s, 0.0));
}

// ---- shake {"shake": G, "seconds": S}: a jolt of G along x held for the frames of S (0.1 s)
Check CheckShake(const Json&, const Json& v) {
    if (!v.is_number()) return "\"shake\" takes an acceleration in g";
    if (!InRange(v, -kMaxAcceleration, kMaxAcceleration))
        return fmt::format("\"shake\" takes an acceleration from -{0} to {0} g", kMaxAcceleration);
    return std::nullopt;
}
R Shake(StepRun& run) {
    if (run.tick < FramesFor(SecondsOf(run.step, 0.1))) {
        run.world.input().SetSimulatedJolt({run.value.get<float>(), 0, 0});
        return R::Frame;
    }
    run.world.input().SetSimulatedJolt({});
    return R::Done;
}
int ShakeFrames(const Json& s, const Json&) {
    return FramesFor(SecondsOf(s, 0.1));
}

// ---- key {"key": "back"}
Check CheckKey(const Json&, const Json& v) {
    if (v != "back") return "the only key is \"back\"";
    return std::nullopt;
}
R Key(StepRun& run) {
    run.world.input().QueueBack();
    return R::DoneWithFrame;
}

// ---- pref {"pref": {KEY: VALUE, ...}}
Check CheckPref(const Json&, const Json& v) {
    if (!v.is_object()) return "\"pref\" takes {KEY: VALUE}";
    return std::nullopt;
}
R Pref(StepRun& run) {
    if (!run.hooks.setPref) return run.Fail("preferences are not available");
    for (auto it = run.value.begin(); it != run.value.end(); ++it)
        if (auto e = run.hooks.setPref(it.key(), it.value())) return run.Fail(*e);
    return R::Done;
}

// controllerStick [X, Y] (each -1..1, y up), controllerButtonA true/false, controllerTrigger 0..1,
// controllerGyro [X, Y, Z] in radians a second or null, controllerCleared true (none connected):
// the game controller as it reads from the next frame on
Check CheckStick(const Json&, const Json& v) {
    if (!(v.is_array() && v.size() == 2 && InRange(v[0], -1, 1) && InRange(v[1], -1, 1)))
        return "\"controllerStick\" takes [X, Y], each from -1 to 1";
    return std::nullopt;
}
R ControllerStick(StepRun& run) {
    run.world.input().SetControllerStick(VectorOf(run.value));
    return R::Done;
}
Check CheckButtonA(const Json&, const Json& v) {
    if (!v.is_boolean()) return "\"controllerButtonA\" takes true (held) or false";
    return std::nullopt;
}
R ControllerButtonA(StepRun& run) {
    run.world.input().SetControllerButtonA(run.value.get<bool>());
    return R::Done;
}
Check CheckTrigger(const Json&, const Json& v) {
    if (!InRange(v, 0, 1)) return "\"controllerTrigger\" takes a pull from 0 to 1";
    return std::nullopt;
}
R ControllerTrigger(StepRun& run) {
    run.world.input().SetControllerTrigger(run.value.get<float>());
    return R::Done;
}
constexpr double kMaxRadiansPerSecond = 1000;
Check CheckGyro(const Json&, const Json& v) {
    if (!v.is_null() &&
        !(v.is_array() && v.size() == 3 && InRange(v[0], -kMaxRadiansPerSecond, kMaxRadiansPerSecond) &&
          InRange(v[1], -kMaxRadiansPerSecond, kMaxRadiansPerSecond) &&
          InRange(v[2], -kMaxRadiansPerSecond, kMaxRadiansPerSecond)))
        return fmt::format(
            "\"controllerGyro\" takes [X, Y, Z] in radians a second, each from -{0} to {0}, or null",
            kMaxRadiansPerSecond);
    return std::nullopt;
}
R ControllerGyro(StepRun& run) {
    if (run.value.is_null())
        run.world.input().ClearControllerRotationRate();
    else
        run.world.input().SetControllerRotationRate(Vec3Of(run.value));
    return R::Done;
}
R ControllerCleared(StepRun& run) {
    run.world.input().ClearController();
    return R::Done;
}

// ---- saved {"saved": {KEY: RECORD, ...}}: saved records, each replacing what is stored under its key
Check CheckSaved(const Json&, const Json& v) {
    if (!v.is_object()) return "\"saved\" takes {KEY: RECORD}";
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!it->is_object()) return "\"saved\": the record \"" + it.key() + "\" is not an object";
    return std::nullopt;
}
R Saved(StepRun& run) {
    if (!run.hooks.setRecord) return run.Fail("saved records are not available");
    for (auto it = run.value.begin(); it != run.value.end(); ++it)
        if (auto e = run.hooks.setRecord(it.key(), it.value())) return run.Fail(*e);
    return R::Done;
}

// ---- platform {"platform": {KEY: VALUE, ...}}: the fakes (platform/README.md lists the keys)
Check CheckPlatform(const Json&, const Json& v) {
    if (!v.is_object()) return "\"platform\" takes an object of settings";
    if (v.contains("background") && !InRange(v["background"], 0, kMaxBackgroundSeconds))
        return fmt::format("\"background\" takes from 0 to {} seconds", kMaxBackgroundSeconds);
    return std::nullopt;
}
R Platform(StepRun& run) {
    if (!run.hooks.setPlatform) return run.Fail("the platform fakes are not available");
    if (auto e = run.hooks.setPlatform(run.value)) return run.Fail(*e);
    return R::Done;
}

// ---- screenshot {"screenshot": "FILE.png"}
Check CheckScreenshot(const Json&, const Json& v) {
    if (!(v.is_string() && !v.get<std::string>().empty())) return "\"screenshot\" takes a file path";
    return std::nullopt;
}
R Screenshot(StepRun& run) {
    if (!run.hooks.screenshot) return run.Fail("screenshots are not available");
    if (auto e = run.hooks.screenshot(run.value.get<std::string>())) return run.Fail(*e);
    return R::Done;
}

// ---- quit {"quit": true}: the quit handlers run and the run ends
R Quit(StepRun& run) {
    if (run.hooks.quit) run.hooks.quit();
    return R::Quit;
}

// ---- load {"load": INDEX or "Name"}
Check CheckLoad(const Json&, const Json& v) {
    if (!(v.is_number_integer() || v.is_string())) return "\"load\" takes a build index or a scene name";
    if (v.is_number() && !IsCount(v, kMaxIndex))
        return fmt::format("\"load\" takes a build index from 0 to {}", kMaxIndex);
    return std::nullopt;
}
R Load(StepRun& run) {
    SceneManager& scenes = run.world.scenes();
    // A load would wait behind a held one for as long as the game holds it: say so instead.
    if (const SceneEntry* held = scenes.HeldLoad())
        return run.Fail("the background load of \"" + held->name +
                        "\" is held back (start-up holds the menu until its loading bar has filled); "
                        "wait until it is let in before loading another scene");
    if (run.value.is_number_integer())
        scenes.LoadScene(run.value.get<int>());
    else
        scenes.LoadScene(run.value.get<std::string>());
    return R::DoneWithFrame;
}

// ---- what a recording of play holds: each raw event the window gave the input layer, queued for
// the frame that follows (none of them takes a frame; "frames" steps stand between them)

// pointerDown / pointerMove / pointerUp [X, Y]: the finger at a screen point (pixels, y up)
Check CheckPoint(const Json&, const Json& v) {
    if (!IsVector(v)) return "a pointer step takes a screen point [X, Y]";
    if (!IsScreenVector(v))
        return fmt::format("a pointer step takes a screen point [X, Y] within {} pixels", kMaxPixels);
    return std::nullopt;
}
R PointerDown(StepRun& run) {
    run.pointer = VectorOf(run.value);
    run.world.input().QueuePointerDown(run.pointer);
    return R::Done;
}
R PointerMove(StepRun& run) {
    run.pointer = VectorOf(run.value);
    run.world.input().QueuePointerMove(run.pointer);
    return R::Done;
}
R PointerUp(StepRun& run) {
    run.pointer = VectorOf(run.value);
    run.world.input().QueuePointerUp(run.pointer);
    return R::Done;
}

// backKey true: the back key (Escape, the controller's back button)
Check CheckTrue(const Json&, const Json& v) {
    if (v != true) return "takes true";
    return std::nullopt;
}
R BackKey(StepRun& run) {
    run.world.input().QueueBack();
    return R::Done;
}

bool IsAcceleration(const Json& v) {
    return v.is_array() && v.size() == 3 && InRange(v[0], -kMaxAcceleration, kMaxAcceleration) &&
           InRange(v[1], -kMaxAcceleration, kMaxAcceleration) &&
           InRange(v[2], -kMaxAcceleration, kMaxAcceleration);
}

// jolt [X, Y, Z], "joltFrames": N: the keyboard's shake key, a jolt in g for the next N frames
Check CheckJolt(const Json& s, const Json& v) {
    if (!IsAcceleration(v))
        return fmt::format("\"jolt\" takes [X, Y, Z] in g, each from -{0} to {0}", kMaxAcceleration);
    if (!(s.contains("joltFrames") && IsCount(s["joltFrames"], kMaxStepFrames)))
        return fmt::format("\"jolt\" needs \"joltFrames\": a count from 0 to {}", kMaxStepFrames);
    return std::nullopt;
}
R Jolt(StepRun& run) {
    run.world.input().StartJolt(Vec3Of(run.value), run.step["joltFrames"].get<int>());
    return R::Done;
}

// accelerometer [X, Y, Z] or null, "source": "device" or "controller": what that sensor reads in g
// from the next frame on (null: it is gone)
Check CheckAccelerometer(const Json& s, const Json& v) {
    if (!v.is_null() && !IsAcceleration(v))
        return fmt::format("\"accelerometer\" takes [X, Y, Z] in g, each from -{0} to {0}, or null",
                           kMaxAcceleration);
    if (!(s.contains("source") && (s["source"] == "device" || s["source"] == "controller")))
        return "\"accelerometer\" needs \"source\": \"device\" or \"controller\"";
    return std::nullopt;
}
R Accelerometer(StepRun& run) {
    Input& input = run.world.input();
    bool device = run.step["source"] == "device";
    if (run.value.is_null())
        device ? input.ClearDeviceAcceleration() : input.ClearControllerAcceleration();
    else if (device)
        input.SetDeviceAcceleration(Vec3Of(run.value));
    else
        input.SetControllerAcceleration(Vec3Of(run.value));
    return R::Done;
}

// focus true / false: the window gained or lost the focus, the game coming back from or going to
// the background (pause handlers with false / true)
Check CheckFocus(const Json&, const Json& v) {
    if (!v.is_boolean()) return "\"focus\" takes true (back in front) or false (gone to the background)";
    return std::nullopt;
}
R Focus(StepRun& run) {
    run.world.SendApplicationPause(!run.value.get<bool>());
    return R::Done;
}

// screenSize [W, H]: the screen the game lays out for, in pixels
Check CheckScreenSize(const Json&, const Json& v) {
    if (!(v.is_array() && v.size() == 2 && IsCount(v[0], kMaxScreenPixels) &&
          IsCount(v[1], kMaxScreenPixels) && v[0].get<int>() > 0 && v[1].get<int>() > 0))
        return fmt::format("\"screenSize\" takes [WIDTH, HEIGHT] in whole pixels from 1 to {}",
                           kMaxScreenPixels);
    return std::nullopt;
}
R ScreenSize(StepRun& run) {
    run.world.input().SetScreenSize(run.value[0].get<int>(), run.value[1].get<int>());
    return R::Done;
}

// seed N: everything random starts again from this seed, as with --seed N
Check CheckSeed(const Json&, const Json& v) {
    if (!(v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0)))
        return "\"seed\" takes a whole number from 0 to 2^64-1";
    return std::nullopt;
}
R Seed(StepRun& run) {
    run.world.Reseed(run.value.get<uint64_t>());
    return R::Done;
}

const StepType kSteps[] = {
    // name         check            act         frames        atLaunch
    {"wait", CheckWait, Wait, WaitFrames, false},
    {"frames", CheckFrames, Frames, FramesFrames, false},
    {"tap", CheckTap, Tap, TwoFrames, false},
    {"press", CheckTap, Press, OneFrame, false},
    {"release", NoCheck, Release, OneFrame, false},
    {"drag", CheckDrag, Drag, DragFrames, false},
    {"move", CheckMove, Move, MoveFrames, false},
    {"shake", CheckShake, Shake, ShakeFrames, false},
    {"key", CheckKey, Key, OneFrame, false},
    {"pref", CheckPref, Pref, NoFrames, true},
    {"platform", CheckPlatform, Platform, NoFrames, true},
    {"screenshot", CheckScreenshot, Screenshot, NoFrames, false},
    {"quit", NoCheck, Quit, NoFrames, false},
    {"load", CheckLoad, Load, OneFrame, false},
    {"pointerDown", CheckPoint, PointerDown, NoFrames, false},
    {"pointerMove", CheckPoint, PointerMove, NoFrames, false},
    {"pointerUp", CheckPoint, PointerUp, NoFrames, false},
    {"backKey", CheckTrue, BackKey, NoFrames, false},
    {"jolt", CheckJolt, Jolt, NoFrames, false},
    {"accelerometer", CheckAccelerometer, Accelerometer, NoFrames, false},
    {"focus", CheckFocus, Focus, NoFrames, false},
    {"screenSize", CheckScreenSize, ScreenSize, NoFrames, true},
    {"seed", CheckSeed, Seed, NoFrames, true},
    {"saved", CheckSaved, Saved, NoFrames, true},
    {"controllerStick", CheckStick, ControllerStick, NoFrames, false},
    {"controllerButtonA", CheckButtonA, ControllerButtonA, NoFrames, false},
    {"controllerTrigger", CheckTrigger, ControllerTrigger, NoFrames, false},
    {"controllerGyro", CheckGyro, ControllerGyro, NoFrames, false},
    {"controllerCleared", CheckTrue, ControllerCleared, NoFrames, false},
};

}  // namespace

std::span<const StepType> StepTypes() {
    return kSteps;
}

const StepType* FindStepType(const Json& step) {
    if (!step.is_object()) return nullptr;
    for (const StepType& type : kSteps)
        if (step.contains(type.name)) return &type;
    return nullptr;
}

std::string KnownStepNames() {
    std::string names;
    for (const StepType& type : kSteps) names += (names.empty() ? "" : ", ") + std::string(type.name);
    return names;
}

int FramesTakenAtFixedStep(const StepType& type, const Json& step) {
    const Json& value = step[type.name];
    int frames = type.frames(step, value);
    if (frames != kUntilItsTime) return frames;
    int64_t micros = SecondsToMicros(value.get<double>());
    return static_cast<int>((micros + kFixedStepMicros - 1) / kFixedStepMicros);
}

}  // namespace brasslyn
