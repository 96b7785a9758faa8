#pragma once
// A queue of actions that any thread fills and the main thread runs every frame: the way SDK
// callbacks that arrive on their own threads get back to the game.
#include <functional>
#include <future>
#include <mutex>
#include <vector>

#include "game/core/mono_singleton.h"

namespace brasslyn {

class MainThreadDispatcher : public ServiceSingleton<MainThreadDispatcher> {
    BRASSLYN_CLASS(MainThreadDispatcher, ServiceSingleton<MainThreadDispatcher>)
  public:
    template <class V>
    void Reflect(V&) {}

    MainThreadDispatcher() = default;
    // A copy starts with an empty queue.
    MainThreadDispatcher(const MainThreadDispatcher& other) : ServiceSingleton(other) {}

    // The instance; without one in the scene the error says the dispatcher object is missing.
    static MainThreadDispatcher* Instance();
    static bool Exists() { return instance() != nullptr; }

    // Safe from any thread.
    void Enqueue(std::function<void()> action);
    void Enqueue(Routine (*routine)());
    // Completes after the action has run on the main thread, or with the action's error.
    std::future<void> EnqueueAsync(std::function<void()> action);

    void Update() override;

  private:
    std::mutex lock_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace brasslyn
