#pragma once
// The world's tweens and delayed calls: pooled records advanced once a frame, after routines.
//
// Rules the game relies on:
// - A tween starts at the moment it is made: it captures its start value and advances by zero in
//   the frame it is created (so a zero-length tween or call lands that frame) and by the frame's
//   delta from the next frame on. Settings chained in the creating statement (speed, relative,
//   ease, loops, delay) apply because the start is read at that first advance.
// - A tween that finishes in a frame lands exactly on its end value and runs its completion in that
//   frame. Its handle already reads inactive inside the completion.
// - Killing never runs completions. A tween whose target was destroyed ends silently.
// - Tweens made during Advance (in a completion) are advanced in the same pass, by zero.
// Records live in fixed chunks and are reused, so steady use allocates nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/motion/animation_curve.h"
#include "engine/motion/ease.h"
#include "engine/motion/inline_function.h"

namespace brasslyn {

class World;
struct Time;
class Transform;

enum class LoopType : uint8_t {
    Restart,      // each play starts again from the start value
    Yoyo,         // every second play runs backwards
    Incremental,  // each play continues from where the last ended
};

enum class Space : uint8_t { Self, World };

enum class TweenProperty : uint8_t {
    Call,           // a delayed call: nothing moves, the completion runs when due
    LocalPosition,  // masked axes of the local position
    Position,       // masked axes of the world position
    LocalScale,     // masked axes of the local scale
    LocalRotateZ,   // local angle about z in x; absolute ends take the shortest way
    LocalRotation,  // shortest turn to a rotation
    RotateBy,       // a turn of x degrees about an axis from the start rotation, any size
    Float,          // a getter and setter pair, value in x
    Vector,         // a getter and setter pair of Vec3
};

// Laid out for the frame's pass: each record starts a cache line, the first line holds what every
// step reads, the second what a moving tween applies, and the callables come last.
struct alignas(64) TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool speedBased = false;
    bool relative = false;
    bool unscaled = false;
    bool backwards = false;          // this yoyo play runs from `to` to `from`
    bool bornDuringAdvance = false;  // made by a completion in this frame's pass
    TweenProperty property = TweenProperty::Call;
    uint8_t axes = 0b111;  // which of x, y, z a vector tween writes
    Space space = Space::Self;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    int curve = -1;   // a slot in the manager's curve pool, or -1
    ObjectId target;  // what is tweened (empty for a delayed call without an owner)
    int64_t createdFrame = 0;
    int64_t delayMicros = 0;
    int64_t elapsedMicros = 0;
    int64_t durationMicros = 0;

    Vec3 from, to;
    int loops = 1;  // plays in all; -1 for endless
    int playsDone = 0;
    ObjectId targetObject;  // the GameObject that target is or belongs to: kill by object
    // The live records of one object (targetObject, or target when it belongs to none) are linked
    // in a list of their own, so killing an object's tweens reads only those: these are the
    // record's neighbours there, kNoRecord at its ends.
    uint32_t prevOfKey = 0, nextOfKey = 0;
    float durationOrSpeed = 0;  // as given; read when the tween starts
    Vec3 endArg;                // the end (or offset when relative) as given
    Vec3 axis{0, 0, 1};
    Quat startRotation, endRotation;
    InlineFunction<float()> getFloat;
    InlineFunction<void(float)> setFloat;
    InlineFunction<Vec3()> getVector;
    InlineFunction<void(Vec3)> setVector;
    InlineFunction<void()> onComplete;
};
static_assert(offsetof(TweenRecord, durationMicros) + sizeof(int64_t) <= 64,
              "what every step reads stays in the record's first cache line");

class TweenManager;

// A safe reference to one tween: every call checks the record's generation, so a handle to a
// finished, killed or reused tween does nothing and reads inactive. The setters return the handle
// so a tween is written in one statement. Valid while its world lives.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    bool IsActive() const { return Record() != nullptr; }
    bool IsPlaying() const;
    // Stops the tween where it is; its completion does not run.
    void Kill();
    void Pause();
    void Play();

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(const AnimationCurve& curve);  // the curve is copied
    // count is the number of plays in all (2 with Yoyo goes there and back); -1 repeats forever.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The third argument of the factory is a speed (units or degrees per second), not a duration.
    TweenHandle& SpeedBased(bool on = true);
    // The end given to the factory is an offset from the start value.
    TweenHandle& SetRelative(bool on = true);
    // Runs on real time, so also while the time scale is 0.
    TweenHandle& SetUnscaled(bool on = true);
    TweenHandle& SetDelay(float seconds);
    template <class F>
    TweenHandle& OnComplete(F&& f) {
        if (TweenRecord* r = Record()) r->onComplete.Assign(std::forward<F>(f));
        return *this;
    }

    bool operator==(const TweenHandle&) const = default;
    // The record's place in the manager's table.
    uint32_t slot() const { return index_; }

  private:
    TweenRecord* Record() const;
    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class TweenManager {
  public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    World& world() const { return *world_; }

    // A fresh record targeting target (or nothing): fill it, then hand out Handle(index).
    uint32_t Create(TweenProperty property, Object* target);
    TweenRecord* Get(uint32_t index, uint32_t generation);
    TweenRecord& At(uint32_t index) { return chunks_[index / kChunkSize]->records[index % kChunkSize]; }
    TweenHandle Handle(uint32_t index) { return TweenHandle(this, index, At(index).generation); }
    int AssignCurve(int slot, const AnimationCurve& curve);

    // Kills every tween on target: the object itself, or for a GameObject also those on its
    // transform and components. Completions never run. Returns how many were killed.
    int Kill(const Object& target);
    void Kill(uint32_t index);
    void KillAll();
    int CountTweensOf(const Object& target) const;
    int activeCount() const { return activeCount_; }

    void Advance(const Time& time);

  private:
    static constexpr uint32_t kChunkSize = 256;
    static constexpr uint32_t kBitsPerWord = 64;
    static constexpr uint32_t kNoRecord = UINT32_MAX;
    struct Chunk {
        TweenRecord records[kChunkSize];
    };
    const TweenRecord& At(uint32_t index) const {
        return chunks_[index / kChunkSize]->records[index % kChunkSize];
    }
    bool MarkDead(uint32_t index);
    void Free(uint32_t index);
    void Recycle(uint32_t index);  // the dead slot may be handed out again
    // The object index a record is listed under; 0 (no object) for one in no list.
    static uint32_t KeyOf(const TweenRecord& r) { return (r.targetObject ? r.targetObject : r.target).index; }
    void Link(uint32_t index);
    void Unlink(uint32_t index);
    // Calls f(index) for each live tween on target, as Kill(target) means it.
    template <class F>
    void ForEachTweenOf(const Object& target, F&& f) const;
    void Step(uint32_t index, int64_t scaledDelta, int64_t unscaledDelta, int64_t frame);
    void Begin(TweenRecord& r, Object* target);
    void Apply(TweenRecord& r, Object* target, float eased, bool landed);
    float Progress(const TweenRecord& r, float t) const;

    World* world_;
    // Calls f(index) in index order for each record alive when the walk reaches its word of
    // aliveBits_. f may kill tweens (f then sees them dead) and make them; whether a tween made
    // during the walk is reached depends on where it lands, so callers skip those by their mark.
    template <class F>
    void ForEachAlive(F&& f) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    uint32_t used_ = 0;  // records [0, used_) have been handed out at least once
    // One bit per record, set while it is alive: the frame's pass walks only the live records, not
    // every record the busiest moment ever needed.
    std::vector<uint64_t> aliveBits_;
    std::vector<uint32_t> firstOfKey_;  // by object index: the head of its list of live records
    std::vector<uint32_t> killing_;     // the records one Kill ends, freed in index order
    // One bit per record, set while its slot waits to be reused. The lowest is reused first, so
    // the live records stay packed at the front of the first chunks and the frame's pass touches
    // few pages, however the tweens that died before were spread.
    std::vector<uint64_t> freeBits_;
    size_t lowestFreeWord_ = 0;  // no word below it has a free bit
    uint32_t freeCount_ = 0;
    std::vector<uint32_t> bornDuringAdvance_;  // advanced by zero after the main pass
    bool advancing_ = false;
    int activeCount_ = 0;
    std::vector<AnimationCurve> curves_;
    std::vector<int> freeCurves_;
};

}  // namespace brasslyn
