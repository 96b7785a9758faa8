/*
 * Registers the trigger class, which adds no fields or behaviour of its own.
 */
#include "game/handgun/astra/astra_trigger.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstraTrigger)

}  // namespace brasslyn
