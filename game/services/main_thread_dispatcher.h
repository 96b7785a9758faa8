#pragma once
// A queue of actions that any thread fills and the main thread runs in the next frame: the way SDK
// callbacks that arrive on their own threads get back to the game. Queuing raises the world's
// cross-thread wake, so frames with nothing queued never call it.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/cross_thread_wake.h"
#include "engine/core/frame_activity.h"
#include "game/base/mono_singleton.h"

namespace brasslyn {

class MainThreadDispatcher : public ServiceSingleton<MainThreadDispatcher> {
    BRASSLYN_CLASS(MainThreadDispatcher, ServiceSingleton<MainThreadDispatcher>)
  public:
    MainThreadDispatcher() { UpdateOnlyOn(kOtherThreadActivity); }
    template <class V>
    void Reflect(V&) {}

    // The instance; without one in the scene the error says the dispatcher object is missing.
    static MainThreadDispatcher* Instance(World& world);
    static bool Exists(World& world) { return instance(world) != nullptr; }

    // Safe from any thread.
    void Enqueue(std::function<void()> action);
    void Enqueue(Routine (*routine)());
    // Completes after the action has run on the main thread, or with the action's error.
    std::future<void> EnqueueAsync(std::function<void()> action);

    using Post = std::function<void(std::function<void()>)>;
    // A way for an SDK callback on any thread to reach this world's main thread, made on the main
    // thread when the callback is registered. What is posted after the dispatcher has gone is
    // dropped. Without a dispatcher (the error above is logged) the action runs where it is posted,
    // which is right only for callbacks that already arrive on the main thread.
    static Post Poster(World& world);

    void OnEnable() override;
    void Update() override;

  protected:
    void OnFirstAwake() override;

  private:
    struct Queue {
        std::mutex lock;
        std::vector<std::function<void()>> actions;
        // Set with the lock held when an action is queued: an empty frame then skips the lock.
        std::atomic<bool> queued{false};
        std::shared_ptr<CrossThreadWake> wake;  // the world's, once the dispatcher is awake
        void Push(std::function<void()> action);
        // Raises the wake if something waits (a dispatcher woken or enabled after the queuing).
        void WakeIfQueued();
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::vector<std::function<void()>> running_;
};

}  // namespace brasslyn
