#pragma once
// Draws one frame of a world: the world through the main camera, the camera image filters, then
// every canvas; and presents it. The backends call this after World::Step.
namespace brasslyn {

class World;
class RenderDevice;

void RenderFrame(World& world, RenderDevice& device);

}  // namespace brasslyn
