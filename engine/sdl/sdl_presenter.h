#pragma once
// How a world gets its SDL render device: the window's renderer for windowed runs, and for
// headless runs an offscreen software device behind the scenario runner's screenshot step.
#include <SDL.h>

#include <memory>

namespace brasslyn {

class World;
class SdlRenderDevice;

// Makes the device for a window's renderer and installs it in the world (before the first frame,
// so camera filters made by the first scene see that image effects can show). Keep the result
// alive while the window runs; draw each frame with RenderFrame(world, *device).
std::unique_ptr<SdlRenderDevice> InstallWindowRenderer(World& world, SDL_Renderer* renderer);
// Removes the device from the world again (before the renderer is destroyed).
void UninstallRenderer(World& world);

// The folder of the bundled fonts for a world's content.
std::string FontFolder(World& world);

}  // namespace brasslyn
