/*
 * Runs tweens as records in a pool of chunks. A factory creates a record and returns a handle,
 * chained setters fill in the settings, and Advance steps the live records each frame. Start
 * values are read on the first step past the delay, which is why settings can follow the factory
 * call. Bit sets track live and free slots, and records with a target also hang in lists by
 * object, so a kill or count need not scan the pool. A death raises the slot's generation, which
 * cuts off old handles.
 */
#include "engine/motion/tween_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"

namespace brasslyn {

namespace {

float AxisOf(Vec3 v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
void SetComponent(Vec3& v, int i, float f) {
    (i == 0 ? v.x : i == 1 ? v.y : v.z) = f;
}
// The masked axes of value replaced by those of with.
Vec3 Masked(Vec3 value, Vec3 with, uint8_t axes) {
    // Bit i stands for axis i: 0b010 takes y from with and keeps the x and z of value.
    for (int i = 0; i < 3; ++i)
        if (axes & (1 << i)) SetComponent(value, i, AxisOf(with, i));
    return value;
}
// The length of the move along the masked axes alone: from (0, 0, 0) to (3, 9, 4) with 0b101 it is
// 5.
float MaskedDistance(Vec3 a, Vec3 b, uint8_t axes) {
    Vec3 d = b - a;
    float sum = 0;
    for (int i = 0; i < 3; ++i)
        if (axes & (1 << i)) sum += AxisOf(d, i) * AxisOf(d, i);
    return std::sqrt(sum);
}

// The target as a transform, for the properties that move one (the others target any object).
Transform* TransformTarget(const TweenRecord& r, Object* o) {
    switch (r.property) {
        case TweenProperty::Call:
        case TweenProperty::Float:
        case TweenProperty::Vector:
            return nullptr;
        // The cast is unchecked, so these properties must be created with a Transform as their
        // target, as MakeIndex does.
        default:
            return static_cast<Transform*>(o);
    }
}

}  // namespace

// ---------------------------------------------------------------- handle

TweenRecord* TweenHandle::Record() const {
    // Looked up anew on each call, since the slot may have passed to another tween. Null means no
    // manager or an ended tween; the setters then do nothing and still return the handle for
    // chaining.
    return manager_ ? manager_->Get(index_, generation_) : nullptr;
}
// A tween still waiting out its delay counts as playing.
bool TweenHandle::IsPlaying() const {
    TweenRecord* r = Record();
    return r && !r->paused;
}
void TweenHandle::Kill() {
    if (Record()) manager_->Kill(index_);
}
void TweenHandle::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
}
void TweenHandle::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    // The keys are copied into a slot of the manager, and a tween that already has a slot keeps
    // it. While a curve is set, Progress uses it in place of the ease.
    if (TweenRecord* r = Record()) r->curve = manager_->AssignCurve(r->curve, curve);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Any negative count means endless, and 0 is raised to 1: a tween plays at least once.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SpeedBased(bool on) {
    if (TweenRecord* r = Record()) r->speedBased = on;
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool on) {
    if (TweenRecord* r = Record()) r->relative = on;
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool on) {
    if (TweenRecord* r = Record()) r->unscaled = on;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) r->delayMicros = std::max<int64_t>(0, SecondsToMicros(seconds));
    return *this;
}

// ---------------------------------------------------------------- pool

TweenManager::TweenManager(World& world) : world_(&world) {
    bornDuringAdvance_.reserve(64);
    killing_.reserve(64);
}

TweenManager::~TweenManager() = default;

// Takes the lowest free slot, or a new one at the end if none is free, and returns it as a live
// record with default settings. The caller fills in the rest before the first step.
uint32_t TweenManager::Create(TweenProperty property, Object* target) {
    uint32_t index;
    if (freeCount_ > 0) {
        while (freeBits_[lowestFreeWord_] == 0) ++lowestFreeWord_;
        // No word below lowestFreeWord_ has a free bit, and a freeCount_ above 0 promises that the
        // search ends. The lowest set bit is taken and cleared: 0b1100 gives bit 2 and leaves
        // 0b1000.
        uint64_t& word = freeBits_[lowestFreeWord_];
        index = static_cast<uint32_t>(lowestFreeWord_ * kBitsPerWord) + std::countr_zero(word);
        word &= word - 1;
        --freeCount_;
    } else {
        if (used_ == chunks_.size() * kChunkSize) {
            // Growth adds a chunk and leaves existing ones in place, so a record pointer held
            // across a callback survives tweens made there. The bit sets must grow along with the
            // chunks.
            chunks_.push_back(std::make_unique<Chunk>());
            aliveBits_.resize(chunks_.size() * kChunkSize / kBitsPerWord, 0);
            freeBits_.resize(aliveBits_.size(), 0);
        }
        index = used_++;
    }
    TweenRecord& r = At(index);
    uint32_t generation = r.generation;
    r.onComplete.Reset();
    r.getFloat.Reset();
    r.setFloat.Reset();
    r.getVector.Reset();
    r.setVector.Reset();
    int curve = r.curve;
    // The previous tween's curve slot is handed back here, before the rebuild below wipes its
    // number from the record.
    if (curve >= 0) freeCurves_.push_back(curve);
    r.~TweenRecord();
    new (&r) TweenRecord();
    // The generation must outlive the rebuild: were it reset, a handle to an earlier tween in this
    // slot could match again.
    r.generation = generation;
    r.alive = true;
    aliveBits_[index / kBitsPerWord] |= uint64_t{1} << (index % kBitsPerWord);
    r.property = property;
    if (target) {
        // Targets are held as ids and resolved at each step, so a destroyed object is noticed. A
        // record without a target joins no list, and Kill(target) cannot reach it.
        r.target = target->id();
        r.targetObject = target->OwnerObjectId();
        if (KeyOf(r)) Link(index);
    }
    r.createdFrame = world_->time().frameCount;
    if (advancing_) {
        // The slot may lie ahead of or behind the running pass, so the record is flagged for that
        // pass to skip and queued for the second one.
        r.bornDuringAdvance = true;
        bornDuringAdvance_.push_back(index);
    }
    ++activeCount_;
    return index;
}

TweenRecord* TweenManager::Get(uint32_t index, uint32_t generation) {
    if (index >= used_) return nullptr;
    TweenRecord& r = At(index);
    return r.alive && r.generation == generation ? &r : nullptr;
}

// Copies the curve into the given slot, or for a negative slot into a freed or new one, and
// returns the slot for the record to keep.
int TweenManager::AssignCurve(int slot, const AnimationCurve& curve) {
    if (slot < 0) {
        if (!freeCurves_.empty()) {
            slot = freeCurves_.back();
            freeCurves_.pop_back();
        } else {
            slot = static_cast<int>(curves_.size());
            curves_.emplace_back();
        }
    }
    // Assigning keeps the slot's capacity, so a reused slot allocates only for a longer curve.
    curves_[slot].keys().assign(curve.keys().begin(), curve.keys().end());
    return slot;
}

// The first half of ending a tween: it leaves the live bits, its object's list and the count, and
// its handles go stale, but the slot cannot be reused before Recycle. False for a record already
// dead keeps Free from recycling a slot twice.
bool TweenManager::MarkDead(uint32_t index) {
    TweenRecord& r = At(index);
    if (!r.alive) return false;
    r.alive = false;
    aliveBits_[index / kBitsPerWord] &= ~(uint64_t{1} << (index % kBitsPerWord));
    if (KeyOf(r)) Unlink(index);
    ++r.generation;
    --activeCount_;
    return true;
}

void TweenManager::Free(uint32_t index) {
    // Callables are released when the slot is reused, never while one of them may be running.
    if (MarkDead(index)) Recycle(index);
}

// The second half, to be called once per death. Counting a slot free twice would send Create
// searching for a free bit that is not there.
void TweenManager::Recycle(uint32_t index) {
    size_t word = index / kBitsPerWord;
    freeBits_[word] |= uint64_t{1} << (index % kBitsPerWord);
    lowestFreeWord_ = std::min(lowestFreeWord_, word);
    ++freeCount_;
}

void TweenManager::Kill(uint32_t index) {
    Free(index);
}

void TweenManager::Link(uint32_t index) {
    TweenRecord& r = At(index);
    uint32_t key = KeyOf(r);
    if (key >= firstOfKey_.size())
        firstOfKey_.resize(std::max<size_t>(key + 1, firstOfKey_.size() * 2), kNoRecord);
    // New records go in at the head, so linking costs the same however many tweens the object has.
    r.prevOfKey = kNoRecord;
    r.nextOfKey = firstOfKey_[key];
    if (r.nextOfKey != kNoRecord) At(r.nextOfKey).prevOfKey = index;
    firstOfKey_[key] = index;
}

// Finds the list through KeyOf, so the target fields it reads must not change while a record is
// linked.
void TweenManager::Unlink(uint32_t index) {
    TweenRecord& r = At(index);
    if (r.prevOfKey != kNoRecord)
        At(r.prevOfKey).nextOfKey = r.nextOfKey;
    else
        firstOfKey_[KeyOf(r)] = r.nextOfKey;
    if (r.nextOfKey != kNoRecord) At(r.nextOfKey).prevOfKey = r.prevOfKey;
}

// Calls f for the tweens on target. All tweens of a game object share one list, its components'
// included: a component matches by target alone, the game object also by targetObject. The next
// link is read after f returns, so f should leave the list alone.
template <class F>
void TweenManager::ForEachTweenOf(const Object& target, F&& f) const {
    ObjectId id = target.id();
    if (!id) return;
    ObjectId owner = target.OwnerObjectId();
    // Must choose the same key as KeyOf does, or the walk looks in the wrong list.
    uint32_t key = (owner ? owner : id).index;
    // The list may still hold records of an earlier object with the same index (their target
    // gone, not yet stepped): the whole id tells them apart.
    for (uint32_t i = key < firstOfKey_.size() ? firstOfKey_[key] : kNoRecord; i != kNoRecord;
         i = At(i).nextOfKey) {
        const TweenRecord& r = At(i);
        if (r.target == id || r.targetObject == id) f(i);
    }
}

// Visits live records in index order. Each word is copied before its bits are walked, so a record
// that dies during the walk may still be visited, and one born in the current word is missed.
// Callers have to check alive themselves where it matters.
template <class F>
void TweenManager::ForEachAlive(F&& f) const {
    // The size is read again each word: records made by f in a new chunk are reached too.
    for (size_t w = 0; w < aliveBits_.size(); ++w) {
        for (uint64_t bits = aliveBits_[w]; bits != 0; bits &= bits - 1)
            f(static_cast<uint32_t>(w * kBitsPerWord + std::countr_zero(bits)));
    }
}

int TweenManager::Kill(const Object& target) {
    // The buffer is shared between calls; that works because freeing a record runs no callbacks
    // that could come back in here.
    killing_.clear();
    ForEachTweenOf(target, [&](uint32_t i) { killing_.push_back(i); });
    // In index order, as a walk over every record would free them: the slots are then reused in
    // the same order.
    std::sort(killing_.begin(), killing_.end());
    for (uint32_t i : killing_) Free(i);
    return static_cast<int>(killing_.size());
}

void TweenManager::KillAll() {
    // Completions do not run, as with the other kills.
    ForEachAlive([&](uint32_t i) { Free(i); });
}

int TweenManager::CountTweensOf(const Object& target) const {
    int n = 0;
    ForEachTweenOf(target, [&](uint32_t) { ++n; });
    return n;
}

// ---------------------------------------------------------------- the frame

void TweenManager::Advance(const Time& time) {
    // From here on Create flags new records, which keeps their first step for the second pass.
    advancing_ = true;
    ForEachAlive([&](uint32_t i) {
        TweenRecord& r = At(i);
        if (!r.alive || r.bornDuringAdvance) return;
        // A tween made earlier in this frame steps with no time, so it shows its start, or ends if
        // it has no length, without being charged for time before it existed.
        bool fresh = r.createdFrame == time.frameCount;
        Step(i, fresh ? 0 : time.deltaMicros, fresh ? 0 : time.unscaledDeltaMicros, time.frameCount);
    });
    // Tweens made by completions in this pass start now; a chain of zero-length steps runs on in
    // this frame, up to a bound that keeps a mistaken endless chain from hanging the game.
    for (size_t k = 0; k < bornDuringAdvance_.size() && k < 10'000; ++k) {
        uint32_t i = bornDuringAdvance_[k];
        TweenRecord& r = At(i);
        // A slot freed and reused during this Advance can be queued twice. The flag, cleared at
        // the first visit, keeps the same tween from being stepped again.
        if (!r.alive || !r.bornDuringAdvance) continue;
        r.bornDuringAdvance = false;
        Step(i, 0, 0, time.frameCount);
    }
    // Clears the tweens beyond the bound as well, so the next frame's first pass takes them up.
    for (uint32_t i : bornDuringAdvance_) At(i).bornDuringAdvance = false;
    bornDuringAdvance_.clear();
    advancing_ = false;
}

// Moves one tween on by a frame: waits out the delay, begins it if needed, then lands as many
// plays as the time covers and applies the position in the play that is left.
void TweenManager::Step(uint32_t index, int64_t scaledDelta, int64_t unscaledDelta, int64_t) {
    TweenRecord* r = &At(index);
    Object* target = nullptr;
    if (r->target) {
        target = world_->Resolve(r->target);
        if (!target) {  // the target is gone: end without a word and without the completion
            Free(index);
            return;
        }
    }
    // Checked after the target, so a paused tween still ends when its target is gone. A pause
    // holds the delay too.
    if (r->paused) return;
    int64_t dt = r->unscaled ? unscaledDelta : scaledDelta;
    if (r->delayMicros > 0) {
        // What the delay does not use goes to the tween: with 30,000 left and frames of 16,000,
        // the second frame passes on 2,000 microseconds.
        if (dt < r->delayMicros) {
            r->delayMicros -= dt;
            return;
        }
        dt -= r->delayMicros;
        r->delayMicros = 0;
    }
    if (!r->started) Begin(*r, target);
    r->elapsedMicros += dt;
    // A setter may kill this very tween while it runs. Its death raises the generation, and the
    // comparison below then stops the loop.
    uint32_t generation = r->generation;
    bool moves = r->property != TweenProperty::Call;  // a delayed call only waits for its end
    // One long frame can finish several plays: 50 ms of a 10 ms loop lands five times and starts a
    // sixth. Past 1000 rounds the remaining time stays in elapsedMicros for the next frame.
    for (int guard = 0; guard < 1000; ++guard) {
        if (r->durationMicros > 0 && r->elapsedMicros < r->durationMicros) {
            if (moves) {
                float t = static_cast<float>(static_cast<double>(r->elapsedMicros) / r->durationMicros);
                // A backwards play runs the ease in reverse, not afresh: a quarter of the way
                // back, OutQuad is read at 0.75 and gives 0.9375.
                Apply(*r, target, Progress(*r, r->backwards ? 1 - t : t), false);
            }
            return;
        }
        if (moves) Apply(*r, target, r->backwards ? 0.0f : 1.0f, true);
        ++r->playsDone;
        // A negative loops never meets this test, so such a tween runs until it is killed or its
        // target goes.
        if (r->loops >= 0 && r->playsDone >= r->loops) {
            // Dead before the completion runs, so its handle reads inactive there; the slot is
            // recycled only afterwards, so a tween the completion makes cannot overwrite it.
            MarkDead(index);
            if (r->onComplete) r->onComplete();
            Recycle(index);
            return;
        }
        // Time past the end counts towards the next play, so loops keep their rhythm: 110 ms into
        // a 100 ms play leaves 10.
        r->elapsedMicros = r->durationMicros > 0 ? r->elapsedMicros - r->durationMicros : 0;
        if (r->loopType == LoopType::Yoyo) {
            r->backwards = !r->backwards;
        } else if (r->loopType == LoopType::Incremental) {
            // Each play goes on from where the last one landed: a move from 0 to 10 is followed by
            // 10 to 20, then 20 to 30.
            Vec3 d = r->to - r->from;
            r->from = r->to;
            r->to = r->to + d;
        }
        if (r->durationMicros <= 0) return;  // an endless zero-length tween plays once a frame
        if (r->generation != generation) return;
    }
}

// The result may lie outside 0..1 for a curve or an overshooting ease; the blend in Apply then
// runs past the end points.
float TweenManager::Progress(const TweenRecord& r, float t) const {
    if (r.curve >= 0) return curves_[r.curve].Evaluate(t);
    return EvaluateEase(r.ease == Ease::Unset ? kDefaultEase : r.ease, t);
}

// Turns the settings into end points and a duration, once, at the first step after the delay.
// SetRelative and SpeedBased are read only here, so calling them later changes nothing.
void TweenManager::Begin(TweenRecord& r, Object* target) {
    r.started = true;
    Transform* t = TransformTarget(r, target);
    Vec3 end = r.endArg;
    float distance = 0;
    switch (r.property) {
        case TweenProperty::Call:
            break;
        case TweenProperty::LocalPosition:
        case TweenProperty::Position:
        case TweenProperty::LocalScale: {
            Vec3 now = r.property == TweenProperty::LocalPosition ? t->localPosition()
                       : r.property == TweenProperty::Position    ? t->position()
                                                                  : t->localScale();
            r.from = now;
            // Axes outside the mask keep their present value in both end points. A relative MoveX
            // by 2 from x 5 ends at 7.
            r.to = Masked(now, r.relative ? now + end : end, r.axes);
            distance = MaskedDistance(r.from, r.to, r.axes);
            break;
        }
        case TweenProperty::LocalRotateZ: {
            float a0 = t->localRotation().AngleZ();
            r.from = {a0, 0, 0};
            if (r.relative) {
                r.to = {a0 + end.x, 0, 0};
            } else {
                // The end angle moved by whole turns to lie within half a turn of the start, so it
                // lands exactly on the angle asked for (or that angle plus whole turns).
                float turns = std::round((a0 - end.x) / 360.0f);
                // From 350 to 10, turns is 1 and the end becomes 370: a turn of 20 degrees and not
                // 340 back.
                r.to = {end.x + 360.0f * turns, 0, 0};
            }
            distance = std::fabs(r.to.x - r.from.x);
            break;
        }
        case TweenProperty::LocalRotation:
            r.startRotation = t->localRotation();
            // Multiplied on the right, a relative end is a turn in the object's own frame.
            if (r.relative) r.endRotation = r.startRotation * r.endRotation;
            // Here x is only the blend weight between the two rotations.
            r.from = {0, 0, 0};
            r.to = {1, 0, 0};
            distance = Quat::Angle(r.startRotation, r.endRotation);
            break;
        case TweenProperty::RotateBy:
            r.startRotation = t->localRotation();
            // The turn is kept as an angle in x, since a quaternion for 360 degrees would be no
            // turn at all.
            r.from = {0, 0, 0};
            r.to = {end.x, 0, 0};
            distance = std::fabs(end.x);
            break;
        case TweenProperty::Float: {
            // The getter is called just this once; later steps blend from the stored value and do
            // not see outside changes.
            float now = r.getFloat();
            r.from = {now, 0, 0};
            r.to = {r.relative ? now + end.x : end.x, 0, 0};
            distance = std::fabs(r.to.x - now);
            break;
        }
        case TweenProperty::Vector: {
            Vec3 now = r.getVector();
            r.from = now;
            r.to = r.relative ? now + end : end;
            distance = (r.to - now).Length();
            break;
        }
    }
    float seconds = r.durationOrSpeed;
    if (r.speedBased) {
        if (r.durationOrSpeed <= 0) {
            Debug::LogWarning("A speed-based tween needs a speed above 0 (got {}); it ends at once",
                              r.durationOrSpeed);
            seconds = 0;
        } else {
            // Six units at a speed of 3 take 2 seconds. No distance gives no duration, and the
            // tween lands at once.
            seconds = distance / r.durationOrSpeed;
        }
    }
    r.durationMicros = std::max<int64_t>(0, SecondsToMicros(seconds));
}

void TweenManager::Apply(TweenRecord& r, Object* target, float eased, bool landed) {
    // On landing the end points are written as they are, never recomputed through the blend.
    Vec3 v = landed ? (eased >= 1 ? r.to : r.from) : r.from + (r.to - r.from) * eased;
    Transform* t = TransformTarget(r, target);
    switch (r.property) {
        case TweenProperty::Call:
            break;
        case TweenProperty::LocalPosition:
            // The other axes are read afresh each time, so another tween or game code can move
            // them meanwhile.
            t->SetLocalPosition(Masked(t->localPosition(), v, r.axes));
            break;
        case TweenProperty::Position:
            // A world position costs the parents' matrices: read it only when some axis stays.
            t->SetPosition(r.axes == 0b111 ? v : Masked(t->position(), v, r.axes));
            break;
        case TweenProperty::LocalScale:
            t->SetLocalScale(Masked(t->localScale(), v, r.axes));
            break;
        case TweenProperty::LocalRotateZ:
            t->SetLocalRotation(Quat::AngleAxis(v.x, {0, 0, 1}));
            break;
        case TweenProperty::LocalRotation:
            // The stored rotations are written on landing, so no rounding from the blend remains.
            if (landed)
                t->SetLocalRotation(eased >= 1 ? r.endRotation : r.startRotation);
            else
                t->SetLocalRotation(Quat::Slerp(r.startRotation, r.endRotation, v.x));
            break;
        case TweenProperty::RotateBy: {
            Quat turn = Quat::AngleAxis(v.x, r.axis);
            if (r.space == Space::Self) {
                // On the right of the start rotation, the turn is about the object's own axis.
                t->SetLocalRotation(r.startRotation * turn);
            } else {
                // The world rotation wanted is turn * parent * start; taking the parent off the
                // left gives the local one. The parent is read at each step, so one that turns
                // meanwhile is allowed for.
                Quat parent = t->parent() ? t->parent()->rotation() : Quat{};
                t->SetLocalRotation(parent.Inverse() * turn * parent * r.startRotation);
            }
            break;
        }
        case TweenProperty::Float:
            r.setFloat(v.x);
            break;
        case TweenProperty::Vector:
            r.setVector(v);
            break;
    }
}

// ---------------------------------------------------------------- factories

uint32_t Tween::detail::MakeIndex(TweenProperty property, Transform& target, Vec3 end, uint8_t axes,
                                  float durationOrSpeed) {
    TweenManager& m = target.world().tweens();
    uint32_t i = m.Create(property, &target);
    TweenRecord& r = m.At(i);
    r.endArg = end;
    r.axes = axes;
    r.durationOrSpeed = durationOrSpeed;
    return i;
}

TweenHandle Tween::detail::Make(TweenProperty property, Transform& target, Vec3 end, uint8_t axes,
                                float durationOrSpeed) {
    return target.world().tweens().Handle(MakeIndex(property, target, end, axes, durationOrSpeed));
}

TweenHandle Tween::LocalRotate(Transform& t, Quat end, float duration) {
    TweenManager& m = t.world().tweens();
    // The end rotation does not fit in endArg and axes play no part in rotations, so both go in
    // empty and the rotation is stored next.
    uint32_t i = detail::MakeIndex(TweenProperty::LocalRotation, t, {}, 0, duration);
    m.At(i).endRotation = end;
    return m.Handle(i);
}

TweenHandle Tween::RotateBy(Transform& t, Vec3 axis, float degrees, float duration, Space space) {
    TweenManager& m = t.world().tweens();
    uint32_t i = detail::MakeIndex(TweenProperty::RotateBy, t, {degrees, 0, 0}, 0, duration);
    TweenRecord& r = m.At(i);
    // An axis of any length will do: (0, 2, 0) becomes (0, 1, 0). A zero axis has no direction to
    // scale, so z stands in.
    r.axis = axis.Length() > 0 ? axis / axis.Length() : Vec3{0, 0, 1};
    r.space = space;
    return m.Handle(i);
}

}  // namespace brasslyn
