#include "engine/physics/physics2d.h"

namespace brasslyn {

void Physics2D::Step() {}

}  // namespace brasslyn
