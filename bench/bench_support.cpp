/*
 * Gives benchmarks one content library, loaded on first request, and the middle value of their
 * samples.
 */
#include "bench/bench_support.h"

#include <algorithm>

namespace bench {

std::shared_ptr<const brasslyn::ContentLibrary> ShippedContent() {
    static const std::shared_ptr<const brasslyn::ContentLibrary> content = [] {
        std::vector<brasslyn::ContentError> errors;
        return brasslyn::ContentLibrary::Load(BRASSLYN_BENCH_CONTENT, errors);
    }();
    return content;
}

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    // Only the middle position needs sorting out; an even count takes the upper middle, so {4, 1,
    // 3, 2} gives 3.
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

}  // namespace bench
