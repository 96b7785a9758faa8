#pragma once
// What the player does, as the game reads it: the primary pointer (mouse or touch) in screen
// pixels with y up, the accelerometer in g, and the back key. Backends and the scenario runner
// queue raw events; BeginFrame turns them into this frame's state.
//
// The accelerometer reads, first available wins: the device's sensor, a game controller's, or a
// phone lying still, (0, 0, -1). Jolts (the keyboard's shake key, the scenario's shake step) add on
// top of whichever source reads.
//
// A game controller is a second way to the same pointer: its left stick moves a pointer over the
// screen and its A button touches there (the pointer events are queued like a mouse's), B or its
// back button is the back key, and its right trigger is a button of its own with a threshold.
#include <functional>
#include <vector>

#include "engine/core/frame_activity.h"
#include "engine/core/math.h"
#include "engine/input/analog_trigger.h"

namespace brasslyn {

class World;

class Input {
  public:
    explicit Input(World& world) : world_(&world) {}

    // ---- fed by a backend or the scenario runner
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueBack() {
        backQueued_ = true;
        Notify({RawEvent::Back});
    }
    // The device accelerometer in g, or nothing when the device has none.
    void SetDeviceAcceleration(Vec3 g) {
        deviceAcceleration_ = g, hasDevice_ = true;
        Notify({RawEvent::DeviceAcceleration, g});
    }
    void ClearDeviceAcceleration() {
        hasDevice_ = false;
        Notify({RawEvent::DeviceAcceleration, {}, 0, false});
    }
    // A game controller's accelerometer in g (used when the device has none).
    void SetControllerAcceleration(Vec3 g) {
        controllerAcceleration_ = g, hasController_ = true;
        Notify({RawEvent::ControllerAcceleration, g});
    }
    void ClearControllerAcceleration() {
        hasController_ = false;
        Notify({RawEvent::ControllerAcceleration, {}, 0, false});
    }
    // A jolt on top of the resting phone: the scenario's shake step holds it for its frames.
    void SetSimulatedJolt(Vec3 g) { jolt_ = g; }
    // A jolt of g for the next `frames` frames, then nothing: the keyboard's shake key.
    void StartJolt(Vec3 g, int frames) {
        timedJolt_ = g, timedJoltFrames_ = frames;
        Notify({RawEvent::Jolt, g, frames});
    }
    // The controller's back button as it is now; a press counts as the back key once.
    void SetControllerBackHeld(bool held) {
        if (held && !controllerBackHeld_) QueueBack();
        controllerBackHeld_ = held;
    }
    // The controller's left stick (each axis -1..1, y up), A button and right trigger (0 at rest,
    // 1 fully pulled) as they are now; ClearController when none is connected.
    void SetControllerStick(Vec2 stick) {
        stick_ = stick;
        Notify({RawEvent::ControllerStick, {stick.x, stick.y, 0}});
    }
    void SetControllerButtonA(bool held) {
        buttonA_ = held;
        Notify({RawEvent::ControllerButtonA, {held ? 1.0f : 0.0f, 0, 0}});
    }
    void SetControllerTrigger(float value) {
        triggerValue_ = value;
        Notify({RawEvent::ControllerTrigger, {value, 0, 0}});
    }
    // The controller's gyro in radians a second: a sharp turn reads as a jolt (see acceleration()).
    void SetControllerRotationRate(Vec3 radiansPerSecond) {
        rotationRate_ = radiansPerSecond, hasGyro_ = true;
        Notify({RawEvent::ControllerRotationRate, radiansPerSecond});
    }
    void ClearControllerRotationRate() {
        hasGyro_ = false;
        Notify({RawEvent::ControllerRotationRate, {}, 0, false});
    }
    void ClearController();

    // What the screen shows changed otherwise (a camera zoomed, or another camera took over): the
    // next frame has kViewActivity, as after a new screen size.
    void NoteViewChanged() { viewChanged_ = true; }
    void SetScreenSize(int width, int height) {
        if (width != screenWidth_ || height != screenHeight_) viewChanged_ = true;
        screenWidth_ = width, screenHeight_ = height;
        Notify({RawEvent::ScreenSize, {static_cast<float>(width), static_cast<float>(height), 0}});
    }

    // Everything a backend gives the input layer, as it is given, for a recording of play. The
    // scenario's own jolt (SetSimulatedJolt) is not passed on: a script already says it.
    struct RawEvent {
        enum Kind {
            PointerDown,
            PointerMove,
            PointerUp,
            Back,
            Jolt,
            DeviceAcceleration,
            ControllerAcceleration,
            ScreenSize,
            ControllerStick,         // (x, y)
            ControllerButtonA,       // x: 1 held, 0 not
            ControllerTrigger,       // x: 0 at rest .. 1
            ControllerRotationRate,  // radians a second, or gone
            ControllerCleared        // no controller: everything of it at rest
        };
        Kind kind;
        Vec3 value;           // a pointer's position (x, y), an acceleration in g, a size (width, height)...
        int frames = 0;       // a jolt's
        bool present = true;  // false: the sensor is gone
    };
    void SetRawEventObserver(std::function<void(const RawEvent&)> observer) {
        observer_ = std::move(observer);
    }

    // ---- the frame
    void BeginFrame();

    // ---- read by the game
    // This frame's FrameActivity bits.
    uint8_t activity() const { return activity_; }
    bool pointerDown() const { return down_ && !blocked_; }  // went down this frame
    bool pointerUp() const { return up_ && !blocked_; }      // went up this frame
    bool pointerHeld() const { return held_ && !blocked_; }
    Vec2 pointerPosition() const { return position_; }
    Vec2 pointerDelta() const { return delta_; }
    Vec3 acceleration() const;
    enum class AccelerometerSource { Device, Controller, Simulated };
    AccelerometerSource accelerometerSource() const;
    bool backPressed() const { return back_ && !blocked_; }  // the back key went down this frame
    // The controller's right trigger as a button: pulled past its threshold this frame, held, and
    // let go this frame (the release is never hidden, so a pull that an overlay cut short ends).
    bool triggerDown() const { return trigger_.wentDown() && !blocked_; }
    bool triggerHeld() const { return trigger_.held() && !blocked_; }
    bool triggerUp() const { return trigger_.wentUp(); }
    // The controller's pointer is in use: shown from the first stick push, A press or trigger
    // pull until a mouse, a finger or a script moves the pointer again. The frame draws a small cursor there.
    bool controllerPointerShown() const { return controllerPointerShown_; }

    // Something drawn over the game (a full-screen ad) takes every touch and the back key: the
    // game sees none while blocked. Unblocking while the pointer is held waits for its release,
    // so the touch that closed the overlay ends there and presses nothing underneath.
    void SetPointerBlocked(bool blocked);
    bool pointerBlocked() const { return blocked_; }
    // What the pointer did whatever the block, for the overlay that holds it.
    bool rawPointerDown() const { return down_; }
    bool rawPointerHeld() const { return held_; }
    // The UI layer installs the test of whether a screen point is over a UI element that blocks
    // touches; without one nothing is UI.
    void SetPointerOverUiTest(std::function<bool(Vec2)> test) { overUi_ = std::move(test); }
    bool IsPointerOverUi() const { return overUi_ && overUi_(position_); }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // A turn of the controller at one radian a second reads as this many g of jolt: a sharp flick
    // (about 7 rad/s) passes the 2 g tilt-fire threshold as a phone's flick would, a slow turn
    // does not.
    static constexpr float kGyroJoltG = 0.3f;

  private:
    void StepControllerPointer();
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        Vec2 position;
    };
    World* world_;
    std::vector<PointerEvent> queue_;
    bool backQueued_ = false;
    bool down_ = false, up_ = false, held_ = false, back_ = false;
    bool blocked_ = false, unblockOnRelease_ = false;
    Vec2 position_, lastPosition_, delta_;
    Vec3 deviceAcceleration_{0, 0, -1};
    bool hasDevice_ = false;
    Vec3 controllerAcceleration_{0, 0, -1};
    bool hasController_ = false;
    bool controllerBackHeld_ = false;
    Vec3 jolt_;
    Vec3 timedJolt_;
    int timedJoltFrames_ = 0;
    Vec3 activeTimedJolt_;
    std::function<bool(Vec2)> overUi_;
    std::function<void(const RawEvent&)> observer_;
    void Notify(const RawEvent& e) {
        if (observer_) observer_(e);
    }
    int screenWidth_ = 1280, screenHeight_ = 720;
    Vec2 stick_;
    bool buttonA_ = false, buttonAWasHeld_ = false;
    float triggerValue_ = 0;
    AnalogTrigger trigger_;
    Vec3 rotationRate_;
    bool hasGyro_ = false;
    bool controllerPointerShown_ = false;
    bool viewChanged_ = false;
    uint8_t activity_ = 0;
    bool pointerEverMoved_ = false;  // a mouse, finger or script placed the pointer at least once
};

}  // namespace brasslyn
