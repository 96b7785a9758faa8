#include "engine/sdl/sdl_sensors.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace brasslyn {

namespace {

SDL_Sensor* g_sensor = nullptr;
SDL_GameController* g_controller = nullptr;
bool g_controllerHasAccel = false;
Uint32 g_nextScanTicks = 0;
constexpr Uint32 kScanIntervalMs = 1000;  // devices come and go rarely; look once a second

// SDL reports m/s^2 with gravity read as a push away from the earth (a phone flat on a table reads
// +z). The game expects g with gravity pulling: the same phone reads (0, 0, -1).
Vec3 ToGameG(const float* v) {
    return {-v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY, -v[2] / SDL_STANDARD_GRAVITY};
}

void OpenDevices() {
    if (!g_sensor) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            g_sensor = SDL_SensorOpen(i);
            if (g_sensor) {
                Debug::Log("Accelerometer: using the device sensor {}", SDL_SensorGetName(g_sensor));
                break;
            }
        }
    }
    if (g_controller && !SDL_GameControllerGetAttached(g_controller)) {
        SDL_GameControllerClose(g_controller);
        g_controller = nullptr;
        g_controllerHasAccel = false;
    }
    if (!g_controller) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            g_controller = SDL_GameControllerOpen(i);
            if (!g_controller) continue;
            g_controllerHasAccel =
                SDL_GameControllerHasSensor(g_controller, SDL_SENSOR_ACCEL) &&
                SDL_GameControllerSetSensorEnabled(g_controller, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
            Debug::Log("Game controller: {}{}", SDL_GameControllerName(g_controller),
                       g_controllerHasAccel ? " (with accelerometer)" : "");
            break;
        }
    }
}

}  // namespace

void PollSensors(Input& input) {
    Uint32 now = SDL_GetTicks();
    if (SDL_TICKS_PASSED(now, g_nextScanTicks)) {
        g_nextScanTicks = now + kScanIntervalMs;
        OpenDevices();
    }
    float v[3];
    if (g_sensor && SDL_SensorGetData(g_sensor, v, 3) == 0)
        input.SetDeviceAcceleration(ToGameG(v));
    else
        input.ClearDeviceAcceleration();
    if (g_controller && g_controllerHasAccel &&
        SDL_GameControllerGetSensorData(g_controller, SDL_SENSOR_ACCEL, v, 3) == 0)
        input.SetControllerAcceleration(ToGameG(v));
    else
        input.ClearControllerAcceleration();
    input.SetControllerBackHeld(g_controller &&
                                SDL_GameControllerGetButton(g_controller, SDL_CONTROLLER_BUTTON_BACK) != 0);
}

void ShutdownSensors() {
    if (g_sensor) SDL_SensorClose(g_sensor);
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_sensor = nullptr;
    g_controller = nullptr;
    g_controllerHasAccel = false;
    g_nextScanTicks = 0;
}

}  // namespace brasslyn
