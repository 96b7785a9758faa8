#pragma once
// One finger and the clock of a test world, with the scenario runner's step semantics: time passes in
// fixed frames, a wait runs frames until that much real (unscaled) time has passed, a tap presses in
// one frame and releases in the next, a drag presses in one frame, moves evenly over its frames and
// releases in the frame after. Objects are touched where the runner touches them (a UI element at
// the centre of its box, a world object at the centre of its collider). Every fixture drives its
// world through this, and `Run` plays script steps through the runner itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/target_locator.h"

namespace brasslyn::testing {

class Finger {
  public:
    Finger() = default;  // for a fixture that makes its world first; assign Finger(world) then
    explicit Finger(World& world) : world_(&world) {}

    // ---- the clock
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->StepFixed();
    }
    // As the runner's "wait": frames until `seconds` of real time have passed.
    void Seconds(double seconds) {
        int64_t until = world_->time().unscaledTimeMicros + SecondsToMicros(seconds);
        while (world_->time().unscaledTimeMicros < until) world_->StepFixed();
    }

    // ---- the finger at screen points (pixels, y up)
    void Press(Vec2 at) {
        pointer = at;
        world_->input().QueuePointerDown(at);
        world_->StepFixed();
    }
    void Release() {
        world_->input().QueuePointerUp(pointer);
        world_->StepFixed();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release();
    }
    // Pressed at `from`, moved by perFrame in each of `frames` frames, lifted in the frame after.
    void Drag(Vec2 from, Vec2 perFrame, int frames) {
        Press(from);
        for (int i = 0; i < frames; ++i) {
            pointer = pointer + perFrame;
            world_->input().QueuePointerMove(pointer);
            world_->StepFixed();
        }
        Release();
    }

    // ---- the finger on objects
    // Where the runner would touch the object; a failure (and the last point) when it is not on screen.
    Vec2 Locate(GameObject& object) {
        std::optional<Vec2> at = LocateOnScreen(*world_, object);
        if (!at) {
            ADD_FAILURE() << object.HierarchyPath() << " is not on screen";
            return pointer;
        }
        return *at;
    }
    Vec2 Locate(Component& c) { return Locate(c.gameObject()); }
    void Press(Component& c) { Press(Locate(c)); }
    void Tap(GameObject& object) { Tap(Locate(object)); }
    void Tap(Component& c) { Tap(Locate(c)); }
    void Drag(Component& c, Vec2 perFrame, int frames) { Drag(Locate(c), perFrame, frames); }
    // The control whose authored listener calls cls.method, tapped.
    void TapHandler(const std::string& cls, const std::string& method) {
        GameObject* control = FindHandlerControl(*world_, cls, method);
        if (!control) {
            ADD_FAILURE() << "no control bound to " << cls << "." << method;
            return;
        }
        Tap(*control);
    }

    // ---- script steps, played by the scenario runner in this world
    // Fails the test with the runner's message when a step cannot run.
    bool Run(const nlohmann::json& steps) {
        if (auto problem = ScenarioRunner::Validate(steps)) {
            ADD_FAILURE() << *problem;
            return false;
        }
        ScenarioRunner runner(*world_, steps, {});
        while (runner.BeforeFrame()) world_->StepFixed();
        if (runner.failed()) ADD_FAILURE() << runner.error();
        return !runner.failed();
    }
    bool Run(const char* steps) { return Run(nlohmann::json::parse(steps)); }

    Vec2 pointer;

  private:
    World* world_ = nullptr;
};

}  // namespace brasslyn::testing
