// The screen-flash limit: at most three flash starts in any one-second span.
#include <gtest/gtest.h>

#include <vector>

#include "game/feedback/flash_limiter.h"

namespace brasslyn {
namespace {

// startsMs and shown run in parallel, one answer for each ask, so they must have the same length.
struct Case {
    const char* what;
    std::vector<int64_t> startsMs;  // times at which a flash is asked for
    std::vector<bool> shown;
};

TEST(FlashLimiter, NoMoreThanThreeStartsInAnyOneSecond) {
    const Case cases[] = {
        {"three quick ones pass, the fourth waits", {0, 100, 200, 300}, {true, true, true, false}},
        {"the fourth passes once the first is more than a second back",
         {0, 100, 200, 1001},
         {true, true, true, true}},
        {"exactly a second later is still inside the span", {0, 100, 200, 1000}, {true, true, true, false}},
        {"skipped asks do not count",
         {0, 10, 20, 30, 40, 1001, 1002},
         {true, true, true, false, false, true, false}},
        {"a steady 10 per second shows 3 per second",
         {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200},
         {true, true, true, false, false, false, false, false, false, false, false, true, true}},
        {"slow fire is untouched", {0, 400, 800, 1200, 1600}, {true, true, true, true, true}},
    };
    // In the steady case 0, 100 and 200 are shown. At 1000 the flash at 0 is exactly a second back
    // and still counts, so the ask is refused. At 1100 only 100 and 200 remain in the span, so it
    // passes.
    for (const Case& c : cases) {
        FlashLimiter limiter;
        std::vector<bool> shown;
        // TryFlash takes microseconds, so 1001 ms goes in as 1001000.
        for (int64_t ms : c.startsMs) shown.push_back(limiter.TryFlash(ms * 1000));
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(FlashLimiter, ResetForgetsThePastFlashes) {
    FlashLimiter limiter;
    // These times are single microseconds, so all the asks fall in one span and only Reset can let
    // the last one through.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.TryFlash(i));
    EXPECT_FALSE(limiter.TryFlash(3));
    limiter.Reset();
    EXPECT_TRUE(limiter.TryFlash(4));
}

}  // namespace
}  // namespace brasslyn
