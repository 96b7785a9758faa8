#pragma once
// Keeps the full-screen flash of the shots below the rate that can set off seizures in
// photosensitive players: no more than three flashes in any rolling second. A machine gun fires
// faster than that; the shots, sounds and muzzle flash go on, only the screen flash is skipped.
#include <array>
#include <cstdint>

namespace brasslyn {

class FlashLimiter {
  public:
    static constexpr int kMaxFlashes = 3;
    static constexpr int64_t kWindowMicros = 1'000'000;

    // True when a flash may start at nowMicros (and counts it); false when it would be the fourth
    // in the second ending now.
    bool TryFlash(int64_t nowMicros);
    void Reset() { count_ = 0; }

  private:
    std::array<int64_t, kMaxFlashes> recent_{};  // start times of the last flashes, oldest at next_
    int next_ = 0;
    int count_ = 0;
};

}  // namespace brasslyn
