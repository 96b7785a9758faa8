#pragma once
// Work handed to the main thread by the platform's own worker threads (fetch results, log lines).
// Drained by the platform pump once a frame; Post may be called from any thread.
#include <functional>
#include <mutex>
#include <vector>

namespace brasslyn {

class MainQueue {
  public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; what those post runs next time.
    void Drain();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_, running_;
};

}  // namespace brasslyn
