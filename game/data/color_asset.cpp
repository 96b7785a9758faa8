/*
 * Registers ColorAsset with the engine; its members are all defined in the header.
 */
#include "game/data/color_asset.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(ColorAsset)

}  // namespace brasslyn
