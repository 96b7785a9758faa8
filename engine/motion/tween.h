#pragma once
// One-line tweens for game code:
//
//   Tween::LocalRotateZ(transform(), 0, rotateSpeed).SpeedBased().OnComplete([this] { ... });
//   Tween::RotateBy(*tfRotate, {1, 0, 0}, 360, 0.5f).SetEase(Ease::Linear).SetLoops(n);
//   Tween::DelayedCall(*this, 0.05f, [this] { torch->Off(); }, /*unscaled=*/true);
//   Tween::Kill(transform());  // "stop animations": completions do not run
//
// Durations are seconds; with SpeedBased() the same argument is units (or degrees) per second.
// Without SetEase the project default, OutQuad, applies. Other layers add their own shortcuts in
// this namespace on top of Tween::To (see engine/camera/camera_tween.h).
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/motion/tween_manager.h"

namespace brasslyn::Tween {

namespace detail {
uint32_t MakeIndex(TweenProperty property, Transform& target, Vec3 end, uint8_t axes, float durationOrSpeed);
TweenHandle Make(TweenProperty property, Transform& target, Vec3 end, uint8_t axes, float durationOrSpeed);
}  // namespace detail

// ---- position
inline TweenHandle LocalMove(Transform& t, Vec3 end, float duration) {
    return detail::Make(TweenProperty::LocalPosition, t, end, 0b111, duration);
}
inline TweenHandle LocalMoveX(Transform& t, float x, float duration) {
    return detail::Make(TweenProperty::LocalPosition, t, {x, 0, 0}, 0b001, duration);
}
inline TweenHandle LocalMoveY(Transform& t, float y, float duration) {
    return detail::Make(TweenProperty::LocalPosition, t, {0, y, 0}, 0b010, duration);
}
inline TweenHandle LocalMoveZ(Transform& t, float z, float duration) {
    return detail::Make(TweenProperty::LocalPosition, t, {0, 0, z}, 0b100, duration);
}
inline TweenHandle Move(Transform& t, Vec3 end, float duration) {
    return detail::Make(TweenProperty::Position, t, end, 0b111, duration);
}
inline TweenHandle MoveX(Transform& t, float x, float duration) {
    return detail::Make(TweenProperty::Position, t, {x, 0, 0}, 0b001, duration);
}
inline TweenHandle MoveY(Transform& t, float y, float duration) {
    return detail::Make(TweenProperty::Position, t, {0, y, 0}, 0b010, duration);
}

// ---- rotation
// To a local angle about z (the rotation becomes a pure turn about z), the shortest way round:
// 360 is the same place as 0. With SetRelative() the angle is a turn of that many degrees instead.
inline TweenHandle LocalRotateZ(Transform& t, float degrees, float duration) {
    return detail::Make(TweenProperty::LocalRotateZ, t, {degrees, 0, 0}, 0b001, duration);
}
// To a local rotation, the shortest way.
TweenHandle LocalRotate(Transform& t, Quat end, float duration);
// A turn of `degrees` about `axis` from the rotation at the start, any size: 360 is a full turn.
// Space::Self turns about the object's own axis, Space::World about the world's.
TweenHandle RotateBy(Transform& t, Vec3 axis, float degrees, float duration, Space space = Space::Self);

// ---- scale
inline TweenHandle LocalScale(Transform& t, Vec3 end, float duration) {
    return detail::Make(TweenProperty::LocalScale, t, end, 0b111, duration);
}
inline TweenHandle LocalScale(Transform& t, float uniform, float duration) {
    return detail::Make(TweenProperty::LocalScale, t, {uniform, uniform, uniform}, 0b111, duration);
}
inline TweenHandle LocalScaleX(Transform& t, float x, float duration) {
    return detail::Make(TweenProperty::LocalScale, t, {x, 0, 0}, 0b001, duration);
}
inline TweenHandle LocalScaleY(Transform& t, float y, float duration) {
    return detail::Make(TweenProperty::LocalScale, t, {0, y, 0}, 0b010, duration);
}

// ---- anything: a value read and written through two small callables, while owner lives. The
// callables are stored inline (no allocation); capture pointers, not copies of big things.
// Ends silently once owner is destroyed; Kill(owner) stops it.
template <class Get, class Set>
requires std::is_same_v < std::invoke_result_t<Get&>,
float > TweenHandle To(Object& owner, Get&& get, Set&& set, float end, float duration) {
    TweenManager& m = owner.world().tweens();
    uint32_t i = m.Create(TweenProperty::Float, &owner);
    TweenRecord& r = m.At(i);
    r.getFloat.Assign(std::forward<Get>(get));
    r.setFloat.Assign(std::forward<Set>(set));
    r.endArg = {end, 0, 0};
    r.durationOrSpeed = duration;
    return m.Handle(i);
}
template <class Get, class Set>
requires std::is_same_v<std::invoke_result_t<Get&>, Vec3> TweenHandle To(Object& owner, Get&& get, Set&& set,
                                                                         Vec3 end, float duration) {
    TweenManager& m = owner.world().tweens();
    uint32_t i = m.Create(TweenProperty::Vector, &owner);
    TweenRecord& r = m.At(i);
    r.getVector.Assign(std::forward<Get>(get));
    r.setVector.Assign(std::forward<Set>(set));
    r.endArg = end;
    r.durationOrSpeed = duration;
    return m.Handle(i);
}
// A plain float field of owner (or of something owner outlives).
inline TweenHandle To(Object& owner, float& field, float end, float duration) {
    float* p = &field;
    return To(
        owner, [p] { return *p; }, [p](float v) { *p = v; }, end, duration);
}

// ---- delayed calls: run fn once, `seconds` after now, on scaled or real time. With an owner the
// call is dropped when the owner is destroyed, and Kill(owner) cancels it.
template <class F>
TweenHandle DelayedCall(World& world, float seconds, F&& fn, bool unscaled = false) {
    TweenManager& m = world.tweens();
    uint32_t i = m.Create(TweenProperty::Call, nullptr);
    TweenRecord& r = m.At(i);
    r.durationOrSpeed = seconds;
    r.unscaled = unscaled;
    r.ease = Ease::Linear;
    r.onComplete.Assign(std::forward<F>(fn));
    return m.Handle(i);
}
template <class F>
TweenHandle DelayedCall(Object& owner, float seconds, F&& fn, bool unscaled = false) {
    TweenManager& m = owner.world().tweens();
    uint32_t i = m.Create(TweenProperty::Call, &owner);
    TweenRecord& r = m.At(i);
    r.durationOrSpeed = seconds;
    r.unscaled = unscaled;
    r.ease = Ease::Linear;
    r.onComplete.Assign(std::forward<F>(fn));
    return m.Handle(i);
}

// ---- stopping
// Kills every tween and delayed call on target (for a GameObject: also on its transform and
// components). Completions do not run. Returns how many were killed.
inline int Kill(const Object& target) {
    return target.world().tweens().Kill(target);
}
inline bool IsTweening(const Object& target) {
    return target.world().tweens().CountTweensOf(target) > 0;
}

}  // namespace brasslyn::Tween
