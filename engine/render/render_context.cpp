/*
 * Fetches the context that the world keeps as a service.
 */
#include "engine/render/render_context.h"

#include "engine/core/world.h"

namespace brasslyn {

RenderContext& RenderContext::Of(World& world) {
    return world.Service<RenderContext>();
}

}  // namespace brasslyn
