/*
 * Gives a world its SDL device, either around a window's renderer or offscreen for scenario runs.
 * In both cases the RenderContext gets a plain pointer, while ownership stays with the caller or
 * with the world's HeadlessScreen service. The pointer must therefore be cleared before a window's
 * device is destroyed.
 */
#include "engine/sdl/sdl_presenter.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_context.h"
#include "engine/render/render_frame.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "engine/sdl/sdl_renderer.h"

namespace brasslyn {

namespace {

// A headless world's offscreen device. It draws only when a screenshot is asked for, so runs
// without screenshots cost nothing and every run, with or without them, plays the same.
struct HeadlessScreen {
    std::unique_ptr<SdlRenderDevice> device;
};

std::optional<std::string> TakeScreenshot(World& world, const std::string& path) {
    HeadlessScreen& screen = world.Service<HeadlessScreen>();
    if (!screen.device) return "screenshots need a renderer, and none could be made";
    const Input& in = world.input();
    // The world's screen may have changed size since the last shot; this must come before drawing,
    // as a resize replaces the surface.
    if (!screen.device->ResizeOffscreen(in.screenWidth(), in.screenHeight()))
        return "cannot resize the screen";
    RenderFrame(world, *screen.device);
    std::string error = screen.device->SavePng(path);
    if (!error.empty()) return error;
    return std::nullopt;
}

// Runs during static initialisation, so the hook is in the list without anyone calling into this
// code.
[[maybe_unused]] const bool kRegistered = [] {
    Participants().hooks.push_back([](World& world, ScenarioHooks& hooks) {
        HeadlessScreen& screen = world.Service<HeadlessScreen>();
        const Input& in = world.input();
        screen.device =
            SdlRenderDevice::CreateOffscreen(in.screenWidth(), in.screenHeight(), FontFolder(world));
        RenderContext::Of(world).device = screen.device.get();
        // The hook holds the world by reference and must not be called after the world is gone.
        hooks.screenshot = [&world](const std::string& path) { return TakeScreenshot(world, path); };
    });
    return true;
}();

}  // namespace

std::string FontFolder(World& world) {
    return world.content() ? world.content()->root() + "/fonts" : std::string("fonts");
}

std::unique_ptr<SdlRenderDevice> InstallWindowRenderer(World& world, SDL_Renderer* renderer) {
    auto device = std::make_unique<SdlRenderDevice>(renderer, FontFolder(world));
    RenderContext::Of(world).device = device.get();
    return device;
}

void UninstallRenderer(World& world) {
    RenderContext::Of(world).device = nullptr;
}

}  // namespace brasslyn
