#pragma once
// A flag any thread may raise to have the world's main thread look at work it was handed: the
// components that wait for it (UpdateOnlyOn(kOtherThreadActivity)) run in the next frame, or in
// this frame's Update pass if they come later in it. Shared, so a thread that outlives the world
// raises it harmlessly.
#include <atomic>

namespace brasslyn {

class CrossThreadWake {
  public:
    void Raise() { raised_.store(true, std::memory_order_release); }
    bool raised() const { return raised_.load(std::memory_order_acquire); }
    // Lowers it and says whether it was raised: the world, at the start of a frame.
    bool Take() { return raised_.exchange(false, std::memory_order_acq_rel); }

  private:
    std::atomic<bool> raised_{false};
};

}  // namespace brasslyn
