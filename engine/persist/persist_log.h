#pragma once

#include <string_view>

namespace brasslyn {

// The persistence layer's only way out to the log, so it can be re-routed in one place.
void PersistLogError(std::string_view message);
void PersistLogWarning(std::string_view message);

}  // namespace brasslyn
