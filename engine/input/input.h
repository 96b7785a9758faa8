#pragma once
// What the player does, as the game reads it: the primary pointer (mouse or touch) in screen
// pixels with y up, the accelerometer in g, and the back key. Backends and the scenario runner
// queue raw events; BeginFrame turns them into this frame's state.
#include <vector>

#include "engine/core/math.h"

namespace brasslyn {

class World;

class Input {
  public:
    explicit Input(World& world) : world_(&world) {}

    // ---- fed by a backend or the scenario runner
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueBack() { backQueued_ = true; }
    // The device accelerometer in g, or nothing when the device has none.
    void SetDeviceAcceleration(Vec3 g) { deviceAcceleration_ = g, hasDevice_ = true; }
    void ClearDeviceAcceleration() { hasDevice_ = false; }
    // A jolt on top of the resting phone: the keyboard and the scenario's shake step drive it.
    void SetSimulatedJolt(Vec3 g) { jolt_ = g; }
    void SetScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }

    // ---- the frame
    void BeginFrame();

    // ---- read by the game
    bool pointerDown() const { return down_; }  // went down this frame
    bool pointerUp() const { return up_; }      // went up this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    Vec2 pointerDelta() const { return delta_; }
    Vec3 acceleration() const;
    bool backPressed() const { return back_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

  private:
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        Vec2 position;
    };
    World* world_;
    std::vector<PointerEvent> queue_;
    bool backQueued_ = false;
    bool down_ = false, up_ = false, held_ = false, back_ = false;
    Vec2 position_, lastPosition_, delta_;
    Vec3 deviceAcceleration_{0, 0, -1};
    bool hasDevice_ = false;
    Vec3 jolt_;
    int screenWidth_ = 1280, screenHeight_ = 720;
};

}  // namespace brasslyn
