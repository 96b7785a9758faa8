#include "game/feedback/flash_limiter.h"

namespace brasslyn {

bool FlashLimiter::TryFlash(int64_t nowMicros) {
    // Any one-second span may hold at most kMaxFlashes starts, so a new one needs the oldest of the
    // last kMaxFlashes to lie a full second back.
    if (count_ == kMaxFlashes && nowMicros - recent_[next_] <= kWindowMicros) return false;
    recent_[next_] = nowMicros;
    next_ = (next_ + 1) % kMaxFlashes;
    if (count_ < kMaxFlashes) ++count_;
    return true;
}

}  // namespace brasslyn
