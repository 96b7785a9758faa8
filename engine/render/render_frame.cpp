/*
 * Paints the layers back to front, so each covers the last. WorldRenderer::Draw must come first:
 * it begins the frame and gathers the filters that DrawFilters uses.
 */
#include "engine/render/render_frame.h"

#include "engine/core/world.h"
#include "engine/render/controller_cursor.h"
#include "engine/render/render_device.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/ui_system.h"

namespace brasslyn {

void RenderFrame(World& world, RenderDevice& device) {
    WorldRenderer& renderer = world.Service<WorldRenderer>();
    renderer.Draw(world, device);
    renderer.DrawFilters(world, device);
    UiSystem::Of(world).Draw(device);
    DrawControllerCursor(device, world.input());
    device.Present();
}

}  // namespace brasslyn
