#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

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

}  // namespace
}  // namespace brasslyn
