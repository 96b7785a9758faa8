#include "engine/scenario/scenario_runner.h"

#include "engine/core/reflect_json.h"

#include <cmath>

#include "engine/content/content_library.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/script_checks.h"
#include "engine/scenario/target_locator.h"
#include "engine/scene/scene_manager.h"

namespace brasslyn {

namespace {

const char* const kActions[] = {"wait",  "frames", "tap",  "press",    "release",    "drag", "move",
                                "shake", "key",    "pref", "platform", "screenshot", "quit", "load"};

std::string ActionOf(const nlohmann::json& step) {
    for (const char* a : kActions)
        if (step.contains(a)) return a;
    return "";
}

int FramesFor(double seconds) {
    return std::max(
        1,
        static_cast<int>(std::ceil(SecondsToMicros(seconds) / static_cast<double>(kFixedStepMicros) - 1e-9)));
}

constexpr const char* kRefMark = "$ref";

// Records which object each written reference points at, to find a member's target.
class RefCapture : public WriteContext {
  public:
    Json RefToJson(const Object* target) override {
        // Marked, so that a plain number field is not taken for a reference.
        targets.push_back(target);
        return Json{{kRefMark, targets.size() - 1}};
    }
    std::vector<const Object*> targets;
};

// The shape of a target, or what is wrong with it.
std::optional<std::string> CheckTarget(const nlohmann::json& t) {
    const char* kShapes =
        "a target is \"Class\", \"Class.member\", {\"class\", \"index\"}, {\"object\"} or {\"screen\": [X, "
        "Y]}";
    if (t.is_string() && !t.get<std::string>().empty()) return std::nullopt;
    if (!t.is_object()) return kShapes;
    if (t.contains("class")) {
        if (!t["class"].is_string()) return "\"class\" takes a class name";
        if (t.contains("index") && !(t["index"].is_number_integer() && t["index"].get<int64_t>() >= 0))
            return "\"index\" takes a count >= 0";
        return std::nullopt;
    }
    if (t.contains("object")) {
        if (!t["object"].is_string()) return "\"object\" takes a path in the hierarchy";
        return std::nullopt;
    }
    if (t.contains("screen")) {
        const auto& s = t["screen"];
        if (!(s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number()))
            return "\"screen\" takes [X, Y]";
        return std::nullopt;
    }
    return kShapes;
}

}  // namespace

ScenarioRunner::ScenarioRunner(World& world, nlohmann::json steps, ScenarioHooks hooks)
    : world_(world), steps_(std::move(steps)), hooks_(std::move(hooks)) {}

std::optional<std::string> ScenarioRunner::Validate(const nlohmann::json& steps) {
    if (!steps.is_array()) return "a script is a JSON array of steps";
    if (auto deep = CheckScriptDepth(steps)) return deep;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        std::string where = "step " + std::to_string(i + 1) + " (" + StepExcerpt(s) + ")";
        if (!s.is_object()) return where + ": a step is an object with one action key";
        std::string action = ActionOf(s);
        if (action.empty())
            return where +
                   ": no known action (wait, frames, tap, press, release, drag, move, "
                   "shake, key, pref, platform, screenshot, quit, load)";
        const auto& v = s[action];
        auto need = [&](bool ok, const char* what) -> std::optional<std::string> {
            if (ok) return std::nullopt;
            return where + ": " + what;
        };
        std::optional<std::string> bad;
        if (s.contains("seconds") && !(s["seconds"].is_number() && s["seconds"].get<double>() >= 0))
            return where + ": \"seconds\" takes a number >= 0";
        if (action == "tap" || action == "press" || action == "drag")
            if (auto t = CheckTarget(v)) return where + ": " + *t;
        if (action == "wait")
            bad = need(v.is_number() && v.get<double>() >= 0, "\"wait\" takes seconds >= 0");
        else if (action == "frames")
            bad = need(v.is_number_integer() && v.get<int>() >= 0, "\"frames\" takes a count >= 0");
        else if (action == "drag")
            bad = need(s.contains("by") && s["by"].is_array() && s["by"].size() == 2 &&
                           s["by"][0].is_number() && s["by"][1].is_number(),
                       "\"drag\" needs \"by\": [DX, DY] and \"seconds\"");
        else if (action == "move")
            bad = need(v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(),
                       "\"move\" takes [DX, DY]");
        else if (action == "shake")
            bad = need(v.is_number(), "\"shake\" takes an acceleration in g");
        else if (action == "key")
            bad = need(v == "back", "the only key is \"back\"");
        else if (action == "pref")
            bad = need(v.is_object(), "\"pref\" takes {KEY: VALUE}");
        else if (action == "platform")
            bad = need(v.is_object(), "\"platform\" takes an object of settings");
        else if (action == "screenshot")
            bad = need(v.is_string() && !v.get<std::string>().empty(), "\"screenshot\" takes a file path");
        else if (action == "load")
            bad =
                need(v.is_number_integer() || v.is_string(), "\"load\" takes a build index or a scene name");
        if (bad) return bad;
        if (auto range = CheckStepRanges(s, action)) return where + ": " + *range;
    }
    return std::nullopt;
}

ScenarioRunner::StepResult ScenarioRunner::Fail(const std::string& message) {
    error_ = "step " + std::to_string(index_ + 1) + " (" + StepExcerpt(steps_[index_]) + "): " + message;
    finished_ = true;
    return StepResult::Failed;
}

GameObject* ScenarioRunner::ResolveTarget(World& world, const nlohmann::json& target, std::string& error) {
    auto firstOfClass = [&](const std::string& className, size_t index) -> Component* {
        const ClassInfo* cls = ClassRegistry::Get().Find(className);
        if (!cls) {
            error = "no class named " + className;
            return nullptr;
        }
        auto found = world.FindComponentsOfClass(*cls, false, false);
        if (index >= found.size()) {
            error = found.empty()
                        ? "no live, active instance of " + className
                        : className + " has only " + std::to_string(found.size()) + " live instances";
            return nullptr;
        }
        return found[index];
    };
    if (target.is_string()) {
        std::string t = target.get<std::string>();
        auto dot = t.find('.');
        if (dot == std::string::npos) {
            Component* c = firstOfClass(t, 0);
            return c ? &c->gameObject() : nullptr;
        }
        std::string className = t.substr(0, dot), member = t.substr(dot + 1);
        if (GameObject* control = FindHandlerControl(world, className, member)) return control;
        Component* c = firstOfClass(className, 0);
        if (!c) return nullptr;
        RefCapture capture;
        OrderedJson fields = OrderedJson::object();
        JsonWriter writer(fields, capture);
        c->WriteFields(writer);
        if (!fields.contains(member)) {
            error = className + " has no reference field or handler named " + member;
            return nullptr;
        }
        const auto& slot = fields[member];
        if (!slot.is_object() || !slot.contains(kRefMark)) {
            error = className + "." + member + " is not a reference";
            return nullptr;
        }
        const Object* o = capture.targets.at(slot[kRefMark].get<size_t>());
        if (auto* go = dynamic_cast<const GameObject*>(o)) return const_cast<GameObject*>(go);
        if (auto* comp = dynamic_cast<const Component*>(o)) return &comp->gameObject();
        error = className + "." + member + " is empty";
        return nullptr;
    }
    if (target.is_object() && target.contains("class")) {
        Component* c = firstOfClass(target["class"].get<std::string>(), target.value("index", 0));
        return c ? &c->gameObject() : nullptr;
    }
    if (target.is_object() && target.contains("object")) {
        GameObject* go = world.Find(target["object"].get<std::string>());
        if (!go) error = "no object at " + target["object"].get<std::string>();
        return go;
    }
    error = "a target is \"Class\", \"Class.member\", {\"class\", \"index\"}, {\"object\"} or {\"screen\"}";
    return nullptr;
}

std::optional<Vec2> ScenarioRunner::ResolvePoint(World& world, const nlohmann::json& target,
                                                 std::string& error) {
    if (target.is_object() && target.contains("screen")) {
        const auto& s = target["screen"];
        if (s.is_array() && s.size() == 2) return Vec2{s[0].get<float>(), s[1].get<float>()};
        error = "\"screen\" takes [X, Y]";
        return std::nullopt;
    }
    GameObject* go = ResolveTarget(world, target, error);
    if (!go) return std::nullopt;
    auto p = LocateOnScreen(world, *go);
    if (!p) error = "'" + go->HierarchyPath() + "' is not on screen";
    return p;
}

ScenarioRunner::StepResult ScenarioRunner::RunStep(const nlohmann::json& s, const std::string& action,
                                                   int tick) {
    using R = StepResult;
    const auto& v = s[action];
    Input& input = world_.input();
    std::string error;
    auto pointAt = [&](const nlohmann::json& target) -> bool {
        auto p = ResolvePoint(world_, target, error);
        if (p) pointer_ = *p;
        return p.has_value();
    };
    if (action == "wait") {
        if (tick == 0) waitUntilMicros_ = world_.time().unscaledTimeMicros + SecondsToMicros(v.get<double>());
        return world_.time().unscaledTimeMicros < waitUntilMicros_ ? R::Frame : R::Done;
    }
    if (action == "frames") return tick < v.get<int>() ? R::Frame : R::Done;
    if (action == "tap") {
        if (tick == 0) {
            if (!pointAt(v)) return Fail(error);
            input.QueuePointerDown(pointer_);
            return R::Frame;
        }
        input.QueuePointerUp(pointer_);
        return R::DoneWithFrame;
    }
    if (action == "press") {
        if (!pointAt(v)) return Fail(error);
        input.QueuePointerDown(pointer_);
        return R::DoneWithFrame;
    }
    if (action == "release") {
        input.QueuePointerUp(pointer_);
        return R::DoneWithFrame;
    }
    if (action == "drag" || action == "move") {
        bool drag = action == "drag";
        const auto& by = drag ? s["by"] : v;
        Vec2 delta{by[0].get<float>(), by[1].get<float>()};
        int frames = FramesFor(s.value("seconds", 0.0));
        int moveTick = drag ? tick - 1 : tick;  // a drag spends its first frame pressing
        if (drag && tick == 0) {
            if (!pointAt(v)) return Fail(error);
            input.QueuePointerDown(pointer_);
            start_ = pointer_;
            return R::Frame;
        }
        if (!drag && tick == 0) start_ = pointer_;
        if (moveTick < frames) {
            pointer_ = start_ + delta * (static_cast<float>(moveTick + 1) / frames);
            input.QueuePointerMove(pointer_);
            return R::Frame;
        }
        if (!drag) return R::Done;
        input.QueuePointerUp(pointer_);
        return R::DoneWithFrame;
    }
    if (action == "shake") {
        int frames = FramesFor(s.value("seconds", 0.1));
        if (tick < frames) {
            input.SetSimulatedJolt({v.get<float>(), 0, 0});
            return R::Frame;
        }
        input.SetSimulatedJolt({});
        return R::Done;
    }
    if (action == "key") {
        input.QueueBack();
        return R::DoneWithFrame;
    }
    if (action == "pref") {
        if (!hooks_.setPref) return Fail("preferences are not available");
        for (auto it = v.begin(); it != v.end(); ++it)
            if (auto e = hooks_.setPref(it.key(), it.value())) return Fail(*e);
        return R::Done;
    }
    if (action == "platform") {
        if (!hooks_.setPlatform) return Fail("the platform fakes are not available");
        if (auto e = hooks_.setPlatform(v)) return Fail(*e);
        return R::Done;
    }
    if (action == "screenshot") {
        if (!hooks_.screenshot) return Fail("screenshots are not available");
        if (auto e = hooks_.screenshot(v.get<std::string>())) return Fail(*e);
        return R::Done;
    }
    if (action == "quit") {
        if (hooks_.quit) hooks_.quit();
        return R::Quit;
    }
    if (action == "load") {
        // A load would wait behind a held one for as long as the game holds it: say so instead.
        if (const SceneEntry* held = world_.scenes().HeldLoad())
            return Fail("the background load of \"" + held->name +
                        "\" is held back (start-up holds the menu until its loading bar has filled); "
                        "wait until it is let in before loading another scene");
        if (v.is_number_integer())
            world_.scenes().LoadScene(v.get<int>());
        else
            world_.scenes().LoadScene(v.get<std::string>());
        return R::DoneWithFrame;
    }
    return Fail("unknown action");
}

ScenarioRunner::StepResult ScenarioRunner::RunGuarded(const nlohmann::json& step) {
    try {
        return RunStep(step, ActionOf(step), tick_++);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type that Validate let through (for example in a script that did
        // not go through it): the step fails, the run does not crash.
        return Fail(e.what());
    }
}

bool ScenarioRunner::RunLaunchSteps() {
    while (!finished_ && index_ < steps_.size()) {
        const auto& step = steps_[index_];
        std::string action = ActionOf(step);
        if (action != "pref" && action != "platform") break;
        if (RunGuarded(step) == StepResult::Failed) return false;
        ++index_;
        tick_ = 0;
    }
    return true;
}

bool ScenarioRunner::BeforeFrame() {
    while (!finished_ && index_ < steps_.size()) {
        const auto& step = steps_[index_];
        StepResult r = RunGuarded(step);
        if (r == StepResult::Failed) return false;
        if (r == StepResult::Quit) {
            finished_ = true;
            ++index_;
            return false;
        }
        if (r == StepResult::Frame) return true;
        ++index_;
        tick_ = 0;
        if (r == StepResult::DoneWithFrame) return true;
    }
    finished_ = true;
    return false;
}

}  // namespace brasslyn
