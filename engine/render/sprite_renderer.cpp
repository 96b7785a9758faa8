/*
 * Registers the material asset and the sprite component with the engine.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(Material)
BRASSLYN_REGISTER(SpriteRenderer)

}  // namespace brasslyn
