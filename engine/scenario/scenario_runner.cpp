/*
 * Drives a script between frames and turns a step's target into an object or a screen point.
 * Validate comes first where early errors are wanted, then RunLaunchSteps before the first scene,
 * then BeforeFrame ahead of each frame until it returns false. The step table holds what an action
 * does; here its result decides whether the same step is called again, the next one follows at
 * once, or a frame runs in between. A failure stores its message and ends the script for good.
 */
#include "engine/scenario/scenario_runner.h"

#include "engine/core/reflect_json.h"

#include <fmt/format.h>

#include "engine/content/content_library.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/scenario/scenario_steps.h"
#include "engine/scenario/script_checks.h"
#include "engine/scenario/target_locator.h"

namespace brasslyn {

namespace {

constexpr const char* kRefMark = "$ref";

// Records which object each written reference points at, to find a member's target.
class RefCapture : public WriteContext {
  public:
    Json RefToJson(const Object* target) override {
        // Marked, so that a plain number field is not taken for a reference.
        targets.push_back(target);
        // The number is the target's place in the list: the second reference written becomes
        // {"$ref": 1}.
        return Json{{kRefMark, targets.size() - 1}};
    }
    std::vector<const Object*> targets;
};

}  // namespace

ScenarioRunner::ScenarioRunner(World& world, nlohmann::json steps, ScenarioHooks hooks)
    : world_(world), steps_(std::move(steps)), hooks_(std::move(hooks)), time_(&world.time()) {}

std::optional<std::string> ScenarioRunner::Validate(const nlohmann::json& steps) {
    if (!steps.is_array()) return "a script is a JSON array of steps";
    // Comes before the loop below, so that steps are not excerpted or checked in a script that is
    // too deep.
    if (auto deep = CheckScriptDepth(steps)) return deep;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        std::string where = "step " + std::to_string(i + 1) + " (" + StepExcerpt(s) + ")";
        if (!s.is_object()) return where + ": a step is an object with one action key";
        const StepType* type = FindStepType(s);
        if (!type) return where + ": no known action (" + KnownStepNames() + ")";
        // Every step may say how long it lasts.
        if (s.contains("seconds")) {
            if (!(s["seconds"].is_number() && s["seconds"].get<double>() >= 0))
                return where + ": \"seconds\" takes a number >= 0";
            if (!InRange(s["seconds"], 0, kMaxStepSeconds))
                return where + fmt::format(": \"seconds\" takes from 0 to {} seconds", kMaxStepSeconds);
        }
        // The key is sure to exist, since FindStepType matched on it, and "seconds" has already
        // been checked for all types alike.
        if (auto bad = type->check(s, s[type->name])) return where + ": " + *bad;
    }
    return std::nullopt;
}

// The message quotes the current step, so index_ must be within steps_; both loops that lead here
// see to that.
StepResult ScenarioRunner::Fail(const std::string& message) {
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
        // Indexes count from 0: index 2 with two instances found ends here, and the message gives
        // the count of 2.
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
        // Splits at the first dot, so "Shop.buy.icon" gives the class "Shop" and the member
        // "buy.icon".
        std::string className = t.substr(0, dot), member = t.substr(dot + 1);
        // A control found for a handler wins over a reference field of the same name.
        if (GameObject* control = FindHandlerControl(world, className, member)) return control;
        Component* c = firstOfClass(className, 0);
        if (!c) return nullptr;
        RefCapture capture;
        OrderedJson fields = OrderedJson::object();
        JsonWriter writer(fields, capture);
        // The component is written out as JSON to find the field by its name, while capture keeps
        // the pointers that JSON cannot hold.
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
        // Both casts give null for a null target, so an unset reference ends here.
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
    // A {"screen"} target ends here too, as a bare point names no object; ResolvePoint handles it
    // before it calls this.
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
    // This is where the object is at this moment. A tap asks once and lifts at the same point,
    // even if the object has moved by then.
    auto p = LocateOnScreen(world, *go);
    if (!p) error = "'" + go->HierarchyPath() + "' is not on screen";
    return p;
}

StepResult ScenarioRunner::RunGuarded(const nlohmann::json& step) {
    try {
        // The lookup is done on a step's first call. Later calls reuse the two pointers, which
        // stay valid because steps_ does not change while the script runs.
        if (typedIndex_ != index_ || tick_ == 0) {
            currentType_ = FindStepType(step);
            currentValue_ = currentType_ ? &step[currentType_->name] : nullptr;
            typedIndex_ = index_;
        }
        const StepType* type = currentType_;
        if (!type) return Fail("no known action (" + KnownStepNames() + ")");
        // The action sees tick_ as it was before the increment, so 0 on its first call. The
        // finger's position, the drag start and the wait's end outlive the call: a release lifts
        // the finger where an earlier step left it.
        StepRun run{world_, hooks_, step, *currentValue_, tick_++, pointer_, start_, waitUntilMicros_, {}};
        StepResult result = type->act(run);
        if (result == StepResult::Failed) return Fail(run.error);
        return result;
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type that Validate let through (for example in a script that did
        // not go through it): the step fails, the run does not crash.
        return Fail(e.what());
    }
}

bool ScenarioRunner::RunLaunchSteps() {
    while (!finished_ && index_ < steps_.size()) {
        const auto& step = steps_[index_];
        const StepType* type = FindStepType(step);
        // An unknown step stops the loop too and is left for RunDueSteps to report. With seed,
        // pref, tap, pref the first two run here and the last one waits its turn after the tap.
        if (!type || !type->atLaunch) break;
        if (RunGuarded(step) == StepResult::Failed) return false;
        ++index_;
        tick_ = 0;
    }
    return true;
}

bool ScenarioRunner::RunDueSteps() {
    waitingUntilMicros_ = 0;
    // Steps that need no frame run on in the same call, so recorded events of one frame are all
    // given before it. {"frames": 2} answers Frame at ticks 0 and 1; the third call finds it done
    // and goes straight on to the next step.
    while (!finished_ && index_ < steps_.size()) {
        const auto& step = steps_[index_];
        StepResult r = RunGuarded(step);
        if (r == StepResult::Failed) return false;
        // A step that takes frames until its time (a wait) has nothing to do before then.
        if (r == StepResult::Frame && currentType_->frames(step, *currentValue_) == kUntilItsTime)
            waitingUntilMicros_ = waitUntilMicros_;
        if (r == StepResult::Quit) {
            finished_ = true;
            // The quit step counts as passed in currentStep, while a failure leaves index_ on the
            // failed step.
            ++index_;
            return false;
        }
        if (r == StepResult::Frame) return true;
        ++index_;
        // Actions know their first call by tick 0. Without the reset, a tap after another step
        // would release without having pressed.
        tick_ = 0;
        // The step is over, but its input needs a frame of its own: a press and the release after
        // it would otherwise land in the same one.
        if (r == StepResult::DoneWithFrame) return true;
    }
    // The steps have run out. error_ stays empty, so failed() tells this end from a failure.
    finished_ = true;
    return false;
}

}  // namespace brasslyn
