#include "engine/ui/graphic.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(Graphic)
BRASSLYN_REGISTER(Image)
BRASSLYN_REGISTER(Text)

}  // namespace brasslyn
