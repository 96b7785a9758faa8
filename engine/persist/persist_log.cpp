#include "engine/persist/persist_log.h"

#include <spdlog/spdlog.h>

namespace brasslyn {

void PersistLogError(std::string_view message) {
    spdlog::error("{}", message);
}

void PersistLogWarning(std::string_view message) {
    spdlog::warn("{}", message);
}

}  // namespace brasslyn
