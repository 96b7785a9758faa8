/*
 * Moves work from any thread to the main thread through a locked queue that Update empties once
 * per frame. Producers append and raise the wake; Update swaps the whole batch out and runs it
 * unlocked, in the order queued. Posters hold the queue weakly, so a late SDK callback cannot
 * prolong its life.
 */
#include "game/services/main_thread_dispatcher.h"

#include <exception>

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(MainThreadDispatcher)

MainThreadDispatcher* MainThreadDispatcher::Instance(World& world) {
    MainThreadDispatcher* d = instance(world);
    if (!d)
        Debug::LogError(
            "Ensure the MainThreadDispatcher object is in the scene: no dispatcher is there to run the "
            "queued "
            "actions.");
    return d;
}

void MainThreadDispatcher::Queue::Push(std::function<void()> action) {
    std::lock_guard<std::mutex> guard(lock);
    actions.push_back(std::move(action));
    queued.store(true, std::memory_order_release);
    // Until the first awake there is no wake to raise; WakeIfQueued makes up for actions queued
    // before that.
    if (wake) wake->Raise();
}

void MainThreadDispatcher::Queue::WakeIfQueued() {
    std::lock_guard<std::mutex> guard(lock);
    if (wake && !actions.empty()) wake->Raise();
}

void MainThreadDispatcher::OnFirstAwake() {
    {
        // Push reads wake on other threads, so it is assigned under the same lock.
        std::lock_guard<std::mutex> guard(queue_->lock);
        queue_->wake = world().crossThreadWake();
    }
    queue_->WakeIfQueued();
}

void MainThreadDispatcher::OnEnable() {
    queue_->WakeIfQueued();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    queue_->Push(std::move(action));
}

MainThreadDispatcher::Post MainThreadDispatcher::Poster(World& world) {
    MainThreadDispatcher* d = Instance(world);
    if (!d)
        return [](std::function<void()> action) {
            if (action) action();
        };
    std::weak_ptr<Queue> queue = d->queue_;
    return [queue](std::function<void()> action) {
        if (std::shared_ptr<Queue> q = queue.lock()) q->Push(std::move(action));
    };
}

void MainThreadDispatcher::Enqueue(Routine (*routine)()) {
    Enqueue([this, routine] { StartCoroutine(routine()); });
}

std::future<void> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    // The promise is shared because std::function needs a copyable callable and a promise can only
    // be moved. Blocking on the future from the main thread would hang, since Update could not run
    // the action.
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> done = promise->get_future();
    Enqueue([promise, action = std::move(action)] {
        try {
            action();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return done;
}

void MainThreadDispatcher::Update() {
    // The lock is held only to take the queue: an action that enqueues another cannot deadlock,
    // and what it enqueues runs next frame.
    if (!queue_->queued.load(std::memory_order_acquire)) return;
    {
        std::lock_guard<std::mutex> guard(queue_->lock);
        // running_ is empty here, so the swap leaves an empty queue and both vectors keep their
        // capacity for reuse.
        running_.swap(queue_->actions);
        queue_->queued.store(false, std::memory_order_relaxed);
    }
    for (auto& action : running_) {
        // Caught per action, so one that throws a standard exception does not stop the rest of the
        // batch.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError("[Exception]{}", e.what());
        }
    }
    running_.clear();
}

}  // namespace brasslyn
