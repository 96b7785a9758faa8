#include "engine/motion/tween_manager.h"

namespace brasslyn {

void TweenManager::Advance(const Time&) {}

}  // namespace brasslyn
