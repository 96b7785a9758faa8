/*
 * Feeds an accelerometer and a game controller into Input. PollSensors lets OpenDevices look for
 * hardware at most once per kScanIntervalMs, then reads what was found and hands the values over
 * in the game's units. A motion reading that is absent or fails is cleared in Input, so an old
 * value does not linger. The file's globals carry the open sensor and the controller's abilities
 * from one scan to the frames after it, and ShutdownSensors resets them.
 */
#include "engine/sdl/sdl_sensors.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/sdl/sdl_controller.h"

namespace brasslyn {

namespace {

SDL_Sensor* g_sensor = nullptr;
SDL_GameController* g_sensorsOf = nullptr;  // the controller whose sensors are switched on
// Both flags describe g_sensorsOf alone, so they are valid only while the current controller is
// that same pointer.
bool g_controllerHasAccel = false, g_controllerHasGyro = false;
Uint32 g_nextScanTicks = 0;
bool g_scanned = false;
constexpr Uint32 kScanIntervalMs = 1000;  // devices come and go rarely; look once a second

// True only when the controller has the sensor and SDL agrees to switch it on (0 is SDL's
// success); reading depends on this step, as SDL leaves controller sensors off by default.
bool EnableSensor(SDL_GameController* c, SDL_SensorType type) {
    return SDL_GameControllerHasSensor(c, type) && SDL_GameControllerSetSensorEnabled(c, type, SDL_TRUE) == 0;
}

// A sensor already open is kept; otherwise the first accelerometer that opens wins, and one that
// fails to open just passes the turn to the next index.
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
    SDL_GameController* c = CurrentController(true);
    // Sensors are switched on once per controller, not at each scan. The pointer is stored even
    // when neither sensor is there, because PollSensors still needs the match to read stick and
    // buttons.
    if (c == g_sensorsOf) return;
    g_sensorsOf = c;
    g_controllerHasAccel = c && EnableSensor(c, SDL_SENSOR_ACCEL);
    g_controllerHasGyro = c && EnableSensor(c, SDL_SENSOR_GYRO);
    if (c && (g_controllerHasAccel || g_controllerHasGyro))
        Debug::Log("Game controller sensors:{}{}", g_controllerHasAccel ? " accelerometer" : "",
                   g_controllerHasGyro ? " gyro" : "");
}

}  // namespace

Vec2 StickFromAxes(Sint16 x, Sint16 y) {
    // The negative side of Sint16 is one step longer: -32768 / 32767 is about -1.00003, which the
    // max brings back to -1.
    auto unit = [](Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); };
    return {unit(x), -unit(y)};
}

float TriggerFromAxis(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, 0.0f, 1.0f);
}

// SDL reports m/s^2 with gravity read as a push away from the earth (a phone flat on a table reads
// +z). The game expects g with gravity pulling: the same phone reads (0, 0, -1).
Vec3 AccelerationFromSensor(const float* v) {
    return {-v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY, -v[2] / SDL_STANDARD_GRAVITY};
}

void PollSensors(Input& input) {
    Uint32 now = SDL_GetTicks();
    // g_scanned forces the first scan whatever the clock says; SDL_TICKS_PASSED compares by signed
    // difference, so the wrap of the 32-bit tick count does no harm.
    if (!g_scanned || SDL_TICKS_PASSED(now, g_nextScanTicks)) {
        g_scanned = true;
        g_nextScanTicks = now + kScanIntervalMs;
        OpenDevices();
    }
    float v[3];
    if (g_sensor && SDL_SensorGetData(g_sensor, v, 3) == 0)
        input.SetDeviceAcceleration(AccelerationFromSensor(v));
    else
        input.ClearDeviceAcceleration();

    SDL_GameController* c = CurrentController(false);
    // A controller that appeared since the last scan is left out until OpenDevices has set the
    // flags for it; until then Input is told there is none.
    if (!c || c != g_sensorsOf) {
        input.ClearController();
        return;
    }
    if (g_controllerHasAccel && SDL_GameControllerGetSensorData(c, SDL_SENSOR_ACCEL, v, 3) == 0)
        input.SetControllerAcceleration(AccelerationFromSensor(v));
    else
        input.ClearControllerAcceleration();
    // The gyro turns about the same axes as the accelerometer reads; only the size of a turn counts.
    if (g_controllerHasGyro && SDL_GameControllerGetSensorData(c, SDL_SENSOR_GYRO, v, 3) == 0)
        input.SetControllerRotationRate({v[0], v[1], v[2]});
    else
        input.ClearControllerRotationRate();
    input.SetControllerStick(StickFromAxes(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                           SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)));
    input.SetControllerTrigger(
        TriggerFromAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    input.SetControllerButtonA(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) != 0);
    input.SetControllerBackHeld(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B) != 0 ||
                                SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK) != 0);
}

// Clearing g_scanned along with the pointers makes a later PollSensors scan at once and open the
// devices anew.
void ShutdownSensors() {
    if (g_sensor) SDL_SensorClose(g_sensor);
    CloseController();
    g_sensor = nullptr;
    g_sensorsOf = nullptr;
    g_controllerHasAccel = g_controllerHasGyro = false;
    g_nextScanTicks = 0;
    g_scanned = false;
}

}  // namespace brasslyn
