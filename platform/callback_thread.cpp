/*
 * Runs posted work on a lazily started thread, with one mutex guarding the queue and the busy and
 * stopping flags that Post, Stop, WaitIdle and Run share.
 */
#include "platform/callback_thread.h"

namespace brasslyn {

void CallbackThread::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(work));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void CallbackThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        wake_.notify_one();
    }
    // Joins with the mutex released, because Run must take it again to see stopping_ and return.
    if (thread_.joinable()) thread_.join();
}

bool CallbackThread::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Work runs unlocked so that it can call Post itself; busy_ keeps WaitIdle waiting
        // although the queue may already be empty.
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace brasslyn
