#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/stick_pointer.h"

namespace brasslyn {
namespace {

class InputTest : public ::testing::Test {
  protected:
    World world;
    Input& input = world.input();
};

TEST_F(InputTest, PointerOverUiAsksTheInstalledTestAtThePointer) {
    input.QueuePointerDown({100, 50});
    world.StepFixed();
    EXPECT_FALSE(input.IsPointerOverUi());  // no UI layer: nothing is UI
    Vec2 asked{-1, -1};
    input.SetPointerOverUiTest([&](Vec2 p) {
        asked = p;
        return p.y < 100;  // a bottom bar of buttons
    });
    EXPECT_TRUE(input.IsPointerOverUi());
    EXPECT_EQ(asked, Vec2(100, 50));
    input.QueuePointerMove({100, 300});
    world.StepFixed();
    EXPECT_FALSE(input.IsPointerOverUi());
}

TEST_F(InputTest, SimulatedPhoneLiesStillUntilJolted) {
    world.StepFixed();
    EXPECT_EQ(input.accelerometerSource(), Input::AccelerometerSource::Simulated);
    EXPECT_EQ(input.acceleration(), Vec3(0, 0, -1));
    // The shake key: a few g for a few frames, then still again.
    input.StartJolt({3, 0, 0}, 2);
    world.StepFixed();
    EXPECT_EQ(input.acceleration(), Vec3(3, 0, -1));
    world.StepFixed();
    EXPECT_EQ(input.acceleration(), Vec3(3, 0, -1));
    world.StepFixed();
    EXPECT_EQ(input.acceleration(), Vec3(0, 0, -1));
    // The scenario's shake holds its jolt until it clears it.
    input.SetSimulatedJolt({2, 0, 0});
    world.StepFixed();
    world.StepFixed();
    EXPECT_EQ(input.acceleration(), Vec3(2, 0, -1));
    input.SetSimulatedJolt({});
    EXPECT_EQ(input.acceleration(), Vec3(0, 0, -1));
}

TEST_F(InputTest, DeviceSensorWinsOverControllerWhichWinsOverTheSimulation) {
    input.SetControllerAcceleration({0, -1, 0});
    EXPECT_EQ(input.accelerometerSource(), Input::AccelerometerSource::Controller);
    EXPECT_EQ(input.acceleration(), Vec3(0, -1, 0));
    input.SetDeviceAcceleration({0.5f, 0, -0.5f});
    EXPECT_EQ(input.accelerometerSource(), Input::AccelerometerSource::Device);
    EXPECT_EQ(input.acceleration(), Vec3(0.5f, 0, -0.5f));
    input.ClearDeviceAcceleration();
    input.ClearControllerAcceleration();
    EXPECT_EQ(input.acceleration(), Vec3(0, 0, -1));
}

TEST_F(InputTest, BackKeyCountsOnceForTheFrameAfterItWentDown) {
    struct Case {
        const char* name;
        void (*press)(Input&);
    };
    const Case cases[] = {
        {"escape", [](Input& in) { in.QueueBack(); }},
        {"controller back button", [](Input& in) { in.SetControllerBackHeld(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(input);
        world.StepFixed();
        EXPECT_TRUE(input.backPressed());
        world.StepFixed();  // the button is still held: no second press
        EXPECT_FALSE(input.backPressed());
        input.SetControllerBackHeld(false);
        world.StepFixed();
        EXPECT_FALSE(input.backPressed());
    }
}

TEST_F(InputTest, QuickClickGivesDownThenUpOnTheNextFrame) {
    input.QueuePointerDown({10, 10});
    input.QueuePointerUp({10, 10});
    world.StepFixed();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    world.StepFixed();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputTest, AnalogTriggerPressesPastItsThresholdAndLetsGoOnlyWellBelowIt) {
    struct Frame {
        float axis;
        bool down, held, up;
    };
    const Frame frames[] = {
        {0.30f, false, false, false},                               // resting a finger on it
        {0.54f, false, false, false},                               // just short of the press
        {0.56f, true, true, false},                                 // pulled past it
        {0.90f, false, true, false},  {0.40f, false, true, false},  // eased off, still above the release
        {0.56f, false, true, false},                                // and back: no second press
        {0.34f, false, false, true},                                // let go
        {0.50f, false, false, false},                               // between the two: stays released
        {1.00f, true, true, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        input.SetControllerTrigger(frames[i].axis);
        world.StepFixed();
        EXPECT_EQ(input.triggerDown(), frames[i].down);
        EXPECT_EQ(input.triggerHeld(), frames[i].held);
        EXPECT_EQ(input.triggerUp(), frames[i].up);
        EXPECT_EQ(input.controllerPointerShown(), i >= 2) << "the first pull shows where the pointer is";
    }
    // An overlay takes the trigger as it takes touches, but the release still comes through.
    input.SetPointerBlocked(true);
    world.StepFixed();
    EXPECT_FALSE(input.triggerHeld());
    input.SetControllerTrigger(0);
    world.StepFixed();
    EXPECT_TRUE(input.triggerUp());
}

TEST(StickPointerTest, DeadZoneThenASquareCurveUpToAFullPush) {
    const int h = 720;
    EXPECT_EQ(StickPointer::Velocity({0.19f, 0}, h), Vec2());
    EXPECT_EQ(StickPointer::Velocity({0.1f, -0.15f}, h), Vec2()) << "the dead zone is round";
    const float full = StickPointer::kFullPushHeightsPerSecond * h;
    EXPECT_NEAR(StickPointer::Velocity({1, 0}, h).x, full, 0.01f);
    EXPECT_NEAR(StickPointer::Velocity({0, -1.4f}, h).y, -full, 0.01f) << "a corner push is no faster";
    // Halfway between the dead zone and the rim: a quarter of the speed, for fine placing.
    Vec2 half = StickPointer::Velocity({0, 0.6f}, h);
    EXPECT_NEAR(half.y, full / 4, 0.01f);
    EXPECT_EQ(half.x, 0.0f);
}

TEST_F(InputTest, StickMovesAShownPointerAndATouchesWhereItIs) {
    input.SetScreenSize(1280, 720);
    world.StepFixed();  // a first frame: the stick moves by the last frame's length
    input.SetControllerStick({0.1f, 0.1f});
    world.StepFixed();
    EXPECT_FALSE(input.controllerPointerShown()) << "a stick resting in its dead zone shows nothing";

    input.SetControllerStick({1, 0});
    world.StepFixed();
    EXPECT_TRUE(input.controllerPointerShown());
    const float perFrame = StickPointer::kFullPushHeightsPerSecond * 720 / 60;
    EXPECT_NEAR(input.pointerPosition().x, 640 + perFrame, 0.01f) << "first use starts mid-screen";
    EXPECT_NEAR(input.pointerPosition().y, 360, 0.01f);
    EXPECT_FALSE(input.pointerHeld()) << "moving is not touching";

    input.SetControllerStick({});
    input.SetControllerButtonA(true);
    world.StepFixed();
    EXPECT_TRUE(input.pointerDown());
    const Vec2 pressedAt = input.pointerPosition();
    input.SetControllerStick({0, -1});  // drags while A is held
    world.StepFixed();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_NEAR(input.pointerDelta().y, -perFrame, 0.01f);
    input.SetControllerStick({});
    input.SetControllerButtonA(false);
    world.StepFixed();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_NEAR(input.pointerPosition().x, pressedAt.x, 0.01f);

    // Pushed into a corner it stays on the screen.
    input.SetControllerStick({1, 1});
    for (int i = 0; i < 120; ++i) world.StepFixed();
    EXPECT_EQ(input.pointerPosition(), Vec2(1279, 719));

    // The mouse takes over: the cursor goes, and the stick picks up from the mouse's point.
    input.SetControllerStick({});
    input.QueuePointerMove({100, 100});
    world.StepFixed();
    EXPECT_FALSE(input.controllerPointerShown());
    input.SetControllerStick({-1, 0});
    world.StepFixed();
    EXPECT_TRUE(input.controllerPointerShown());
    EXPECT_NEAR(input.pointerPosition().x, 100 - perFrame, 0.01f);
}

TEST_F(InputTest, UnpluggedWhileATouchIsHeldTheTouchEnds) {
    input.SetControllerButtonA(true);
    world.StepFixed();
    ASSERT_TRUE(input.pointerHeld());
    input.SetControllerTrigger(1);
    world.StepFixed();
    ASSERT_TRUE(input.triggerHeld());
    input.ClearController();
    world.StepFixed();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_TRUE(input.triggerUp());
}

TEST_F(InputTest, ControllerGyroReadsASharpTurnAsAJolt) {
    input.SetControllerRotationRate({0, 0.5f, 0});  // a slow turn
    EXPECT_EQ(input.accelerometerSource(), Input::AccelerometerSource::Controller);
    Vec3 slow = input.acceleration() - Vec3(0, 0, -1);
    EXPECT_LT(slow.x * slow.x + slow.y * slow.y + slow.z * slow.z, 0.1f);
    input.SetControllerRotationRate({0, 7.5f, 0});  // a flick: past the 2 g of the tilt fire
    Vec3 flick = input.acceleration() - Vec3(0, 0, -1);
    EXPECT_GT(flick.x * flick.x + flick.y * flick.y + flick.z * flick.z, 4.0f);
    // With its accelerometer the turn adds to what that reads; a device sensor wins over both.
    input.SetControllerAcceleration({0, -1, 0});
    EXPECT_EQ(input.acceleration(), Vec3(0, -1 + 7.5f * Input::kGyroJoltG, 0));
    input.SetDeviceAcceleration({0, 0, -1});
    EXPECT_EQ(input.acceleration(), Vec3(0, 0, -1));
}

}  // namespace
}  // namespace brasslyn
