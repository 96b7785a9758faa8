#pragma once
// The render device a world draws through, kept in the world (one per window or offscreen
// surface). Empty until a backend installs one; filters read allowShow from it when created.
#include "engine/render/render_device.h"

namespace brasslyn {

class World;

struct RenderContext {
    RenderDevice* device = nullptr;
    static RenderContext& Of(World& world);
    bool SupportsImageEffects() const { return device && device->SupportsImageEffects(); }
};

}  // namespace brasslyn
