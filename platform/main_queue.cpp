/*
 * Swaps the queued work out under the lock and runs it unlocked, so a piece of work may itself
 * call Post.
 */
#include "platform/main_queue.h"

namespace brasslyn {

void MainQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& work : running_) work();
    running_.clear();
}

}  // namespace brasslyn
