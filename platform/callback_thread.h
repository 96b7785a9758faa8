#pragma once
// One worker thread running posted work in order: where the desktop SDK stand-ins deliver the
// callbacks a real SDK would deliver off the main thread, and where slow calls (HTTP, D-Bus) go.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace brasslyn {

class CallbackThread {
  public:
    CallbackThread() = default;
    ~CallbackThread() { Stop(); }
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Starts the thread on first use. Work posted after Stop is dropped.
    void Post(std::function<void()> work);
    // Finishes the work already running, drops the rest and joins.
    void Stop();
    // Waits until nothing is queued or running, at most `limit`; true when it got there.
    bool WaitIdle(std::chrono::milliseconds limit);

  private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool busy_ = false;
    std::deque<std::function<void()>> queue_;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace brasslyn
