#include "engine/persist/persist_log.h"

#include "engine/core/log.h"

namespace brasslyn {

// Store problems go to the game's log (and so to the trace), and to the console while it is on.
void PersistLogError(std::string_view message) {
    Debug::LogError(message);
}

void PersistLogWarning(std::string_view message) {
    Debug::LogWarning(message);
}

}  // namespace brasslyn
