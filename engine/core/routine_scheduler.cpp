/*
 * Steps coroutine routines from frame to frame. Start runs a new routine at once up to its first
 * wait, and the awaiters go through BeginWait, which leaves the kind of wait, its deadline and the
 * current frame in the promise. ResumeDue later reads these back and resumes what has fallen due.
 * BeginWait takes its clocks from World::Current(), so the Time given to ResumeDue has to belong
 * to that same world. An ended entry keeps its slot with an empty root until Compact erases it.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace brasslyn {

// The bare throw rethrows the exception in flight to get at its message. After logging, the
// coroutine goes on to its final suspend, so a routine awaiting this one continues as if it had
// ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    } catch (...) {
        Debug::LogError("[Exception]unknown");
    }
}

// The deadline is absolute: WaitSeconds(0.05f) adds 50000 to timeMicros, which steps of 16667 pass
// on the third frame (50001).
void detail::BeginWait(Routine::promise_type& promise, WaitKind kind, int64_t amount) {
    World* world = World::Current();
    const Time& t = world->time();
    promise.wait = kind;
    promise.waitBeganFrame = t.frameCount;
    if (kind == WaitKind::ScaledUntil) promise.waitDeadline = t.timeMicros + amount;
    if (kind == WaitKind::RealtimeUntil) promise.waitDeadline = t.unscaledTimeMicros + amount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise(), WaitKind::ScaledUntil, SecondsToMicros(seconds));
}
void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise(), WaitKind::RealtimeUntil, SecondsToMicros(seconds));
}
void NextFrame::await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise(), WaitKind::NextFrame, 0);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    // Takes the heap predicate over and frees it on return, once its content has moved into the
    // promise.
    std::unique_ptr<std::function<bool()>> owned(std::exchange(predicate, nullptr));
    if (owned) h.promise().predicate = std::move(*owned);
    detail::BeginWait(h.promise(), WaitKind::Predicate, 0);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = nextId_++;
    entries_.push_back({id, owner.id(), h});
    size_t index = entries_.size() - 1;
    RunEntry(index, h);  // run up to the first wait, as the caller expects
    // A routine that ended during its first run has no root left, so the caller gets an empty
    // handle.
    return entries_[index].root ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Kill(Entry& e) {
    for (Running& r : running_)
        if (r.id == e.id) {
            r.stopped = true;
            return;
        }
    e.root.destroy();
    e.root = {};
    hasDead_ = true;
}

void RoutineScheduler::RunEntry(size_t index, Routine::Handle current) {
    running_.push_back({entries_[index].id, false});
    // Resumes the innermost routine, not the root. If it ends, its final suspend passes control
    // straight to its parent, so this one call can run through to the end of the root.
    current.resume();
    bool stopped = running_.back().stopped;
    running_.pop_back();
    // The entry may have been stopped (or the vector grown) by what the routine did.
    Entry& e = entries_[index];
    if (e.root && (stopped || e.root.done())) {
        e.root.destroy();
        e.root = {};
        hasDead_ = true;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id && e.root) Kill(e);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    for (auto& e : entries_)
        if (e.owner == owner && e.root) Kill(e);
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
    entries_.clear();
    hasDead_ = false;
}

size_t RoutineScheduler::running() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.root); });
}

void RoutineScheduler::ResumeDue(const Time& time) {
    size_t count = entries_.size();  // routines started while resuming wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Routine::Handle root = entries_[i].root;
        if (!root) continue;
        Routine::Handle current = root;
        // Only the innermost child holds a real wait; the routines above it are just marked Child.
        while (current.promise().wait == WaitKind::Child && current.promise().child)
            current = current.promise().child;
        auto& p = current.promise();
        if (p.waitBeganFrame >= time.frameCount) continue;
        bool due = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::ScaledUntil:
                due = time.timeMicros >= p.waitDeadline;
                break;
            case WaitKind::RealtimeUntil:
                due = time.unscaledTimeMicros >= p.waitDeadline;
                break;
            case WaitKind::Predicate:
                due = !p.predicate || p.predicate();
                break;
            case WaitKind::Child:
                due = false;
                break;
        }
        if (!due) continue;
        // Cleared before resuming, because the routine records its next wait in this same promise
        // while it runs.
        p.wait = WaitKind::None;
        p.predicate = nullptr;
        RunEntry(i, current);
    }
    // Erasing earlier would shift the entries under the loop's index.
    Compact();
}

void RoutineScheduler::Compact() {
    if (!hasDead_) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    hasDead_ = false;
}

}  // namespace brasslyn
