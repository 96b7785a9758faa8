#pragma once
// What the benchmarks share: the shipped content, loaded once for the whole bench process, and the
// median of a run's samples.
#include <memory>
#include <vector>

#include "engine/content/content_library.h"

namespace bench {

std::shared_ptr<const brasslyn::ContentLibrary> ShippedContent();
double Median(std::vector<double> samples);  // 0 for none

}  // namespace bench
