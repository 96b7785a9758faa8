// The controller's cursor: a light arrow with its tip at the pointer while the stick or A is in
// use, gone once the mouse moves.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_frame.h"
#include "engine/sdl/sdl_renderer.h"

namespace brasslyn::test {
namespace {

TEST(ControllerCursor, DrawnAtThePointerOnlyWhileTheControllerHasIt) {
    World world;
    Input& input = world.input();
    input.SetScreenSize(400, 300);
    auto device = SdlRenderDevice::CreateOffscreen(400, 300, BRASSLYN_TEST_CONTENT "/fonts");
    ASSERT_NE(device, nullptr);
    auto light = [&](Vec2 p) {
        Color c = device->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    };

    input.SetControllerButtonA(true);  // the first press shows the pointer mid-screen
    world.StepFixed();
    ASSERT_TRUE(input.controllerPointerShown());
    Vec2 tip = input.pointerPosition();
    RenderFrame(world, *device);
    EXPECT_TRUE(light(tip + Vec2(2, -10))) << "the arrow hangs below and right of its tip";
    EXPECT_FALSE(light(tip + Vec2(-3, -10))) << "nothing left of the tip but the dark rim";
    EXPECT_FALSE(light(tip + Vec2(2, 10))) << "nothing above the tip";

    input.SetControllerButtonA(false);
    world.StepFixed();
    input.QueuePointerMove(tip);  // the mouse, resting where the pointer was
    world.StepFixed();
    RenderFrame(world, *device);
    EXPECT_FALSE(light(tip + Vec2(2, -10))) << "the mouse has its own cursor";
}

}  // namespace
}  // namespace brasslyn::test
