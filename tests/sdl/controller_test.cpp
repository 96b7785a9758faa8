// A game controller through SDL, headless: SDL's virtual joystick stands in for the pad. Its stick
// moves the pointer, A touches, B and back are the back key, the right trigger is a button with a
// threshold; and the rumble the game asks for reaches the two motors with its strengths.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/sdl/sdl_platform.h"
#include "game/feedback/shot_rumble.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"
#include "tests/sdl/virtual_pad.h"
#include "tests/support/temp_dir.h"

namespace brasslyn::testing {
namespace {

TEST(VirtualPadTest, SticksTriggerAndButtonsReachTheInput) {
    World world;
    Input& input = world.input();
    input.SetScreenSize(1280, 720);
    VirtualPad pad;
    pad.Frames(world, 2);
    EXPECT_FALSE(input.controllerPointerShown()) << "a pad at rest shows no pointer";
    EXPECT_FALSE(input.triggerHeld());

    pad.Stick(1, 0);
    pad.Frame(world);
    EXPECT_TRUE(input.controllerPointerShown());
    EXPECT_GT(input.pointerPosition().x, 640);
    pad.Stick(0, 1);  // up, as the game's y points
    float x = input.pointerPosition().x, y = input.pointerPosition().y;
    pad.Frame(world);
    EXPECT_EQ(input.pointerPosition().x, x);
    EXPECT_GT(input.pointerPosition().y, y);

    pad.Stick(0, 0);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Frame(world);
    EXPECT_TRUE(input.pointerDown());
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Frame(world);
    EXPECT_TRUE(input.pointerUp());

    struct Pull {
        float axis;
        bool held;
    };
    for (Pull p : {Pull{0.5f, false}, Pull{0.6f, true}, Pull{0.4f, true}, Pull{0.3f, false}}) {
        SCOPED_TRACE(p.axis);
        pad.Trigger(p.axis);
        pad.Frame(world);
        EXPECT_EQ(input.triggerHeld(), p.held);
    }

    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        pad.Button(b, true);
        pad.Frame(world);
        EXPECT_TRUE(input.backPressed()) << SDL_GameControllerGetStringForButton(b);
        pad.Button(b, false);
        pad.Frame(world);
    }
}

TEST(VirtualPadTest, TheAskedRumbleReachesBothMotors) {
    World world;
    VirtualPad pad;
    pad.Frame(world);
    auto& requests = world.Service<DeviceRequests>();
    requests.AskRumble({0x4000, 0xffff, 50});
    ServeDeviceRequests(requests);
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_EQ(pad.rumbles[0].low, 0x4000);
    EXPECT_EQ(pad.rumbles[0].high, 0xffff);
    EXPECT_FALSE(requests.rumble) << "served once";
    ServeDeviceRequests(requests);
    EXPECT_EQ(pad.rumbles.size(), 1u);
}

TEST(VirtualPadTest, OnTheDesktopAShotsRumbleIsItsGunsOnBothMotors) {
    TempDir dir("controller-desktop");
    auto world = MakeGameWorld();
    UseDesktop(*world, dir.path());
    VirtualPad pad;
    pad.Frame(*world);
    Platform(*world).haptics->Pulse(ShotPulse(*world, GunType::Desert, 0.2f));
    ServeDeviceRequests(world->Service<DeviceRequests>());
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_EQ(pad.rumbles[0].low, 65535) << "the .50 AE's heavy motor at full";
    EXPECT_EQ(pad.rumbles[0].high, 42598);
    // With the settings' haptics switched off the motors stay still.
    Platform(*world).haptics->SetActive(false);
    Platform(*world).haptics->Pulse(ShotPulse(*world, GunType::Desert, 0.2f));
    ServeDeviceRequests(world->Service<DeviceRequests>());
    EXPECT_EQ(pad.rumbles.size(), 1u);
}

TEST(VirtualPadTest, SdlReadingsInTheGamesUnits) {
    EXPECT_EQ(StickFromAxes(32767, -32768), Vec2(1, 1)) << "SDL's y points down";
    EXPECT_EQ(StickFromAxes(0, 0), Vec2(0, 0));
    EXPECT_EQ(TriggerFromAxis(0), 0.0f);
    EXPECT_EQ(TriggerFromAxis(32767), 1.0f);
    const float flat[] = {0, 0, SDL_STANDARD_GRAVITY};  // lying on a table, gravity read as a push
    EXPECT_EQ(AccelerationFromSensor(flat), Vec3(0, 0, -1));
}

}  // namespace
}  // namespace brasslyn::testing
