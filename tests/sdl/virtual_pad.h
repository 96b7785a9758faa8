#pragma once
// A game controller made with SDL's virtual joystick: sticks, triggers and buttons set by the
// test, its two rumble motors recorded. Each frame pumps SDL, lets engine/sdl read the controller
// into the world's input (PollSensors) and steps the world, as the window loop does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/sdl/sdl_sensors.h"

namespace brasslyn::testing {

class VirtualPad {
  public:
    struct Rumble {
        Uint16 low, high;
    };

    VirtualPad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
            ADD_FAILURE() << "SDL's game controllers: " << SDL_GetError();
            return;
        }
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Brasslyn test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) {
            ADD_FAILURE() << "no virtual joystick: " << SDL_GetError();
            return;
        }
        joystick_ = SDL_JoystickOpen(index_);
        if (!joystick_) ADD_FAILURE() << "cannot open the virtual joystick: " << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index_)) << "the virtual pad is not a game controller";
        // Triggers rest at the bottom of the joystick's range.
        Trigger(0);
    }
    ~VirtualPad() {
        ShutdownSensors();
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // The left stick, each axis -1..1 with y up as the game reads it.
    void Stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, ToAxis(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, ToAxis(-y));
    }
    // The right trigger, 0 at rest to 1 fully pulled.
    void Trigger(float pulled) {
        float v = -32768.0f + pulled * 65535.0f;
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<Sint16>(v));
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Frame(World& world) {
        SDL_GameControllerUpdate();
        PollSensors(world.input());
        if (gyro) world.input().SetControllerRotationRate(*gyro);
        world.StepFixed();
    }
    void Frames(World& world, int n) {
        for (int i = 0; i < n; ++i) Frame(world);
    }

    std::vector<Rumble> rumbles;
    // SDL 2.26's virtual joystick has no sensors: a stand-in for the pad's gyro (rad/s), handed to
    // the input after the poll as the poll would hand a real one.
    std::optional<Vec3> gyro;

  private:
    static Sint16 ToAxis(float v) {
        v = std::clamp(v, -1.0f, 1.0f);
        return static_cast<Sint16>(v >= 0 ? v * 32767.0f : v * 32768.0f);
    }
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace brasslyn::testing
