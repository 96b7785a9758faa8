/*
 * Loads the comfort settings on first use, writes each change through to the preferences and
 * decides whether a shot may flash the screen. Of() is the way in, since it runs Load, and Load
 * sets the world pointer that the setters and TakeScreenFlash use unchecked. The mode is stored as
 * text, through a pair of functions that convert it to a name and back.
 */
#include "game/feedback/comfort_settings.h"

#include "engine/core/world.h"
#include "engine/persist/storage.h"
#include "engine/scenario/state_dump.h"

namespace brasslyn {

const char* ScreenFlashModeName(ScreenFlashMode mode) {
    switch (mode) {
        case ScreenFlashMode::Full:
            return "full";
        case ScreenFlashMode::Off:
            return "off";
        case ScreenFlashMode::Limited:
            break;
    }
    // Limited leaves the switch and ends here, as would a value outside the enum, so each path
    // returns a name.
    return "limited";
}

ScreenFlashMode ScreenFlashModeFromName(std::string_view name) {
    // The match is exact and case-sensitive: the caption "Full" would read back as Limited, so
    // captions must not be stored.
    if (name == "full") return ScreenFlashMode::Full;
    if (name == "off") return ScreenFlashMode::Off;
    return ScreenFlashMode::Limited;
}

const char* ScreenFlashModeCaption(ScreenFlashMode mode) {
    switch (mode) {
        case ScreenFlashMode::Full:
            return "Full";
        case ScreenFlashMode::Off:
            return "Off";
        case ScreenFlashMode::Limited:
            break;
    }
    return "Limited";
}

ScreenFlashMode NextScreenFlashMode(ScreenFlashMode mode) {
    switch (mode) {
        case ScreenFlashMode::Limited:
            return ScreenFlashMode::Full;
        case ScreenFlashMode::Full:
            return ScreenFlashMode::Off;
        case ScreenFlashMode::Off:
            break;
    }
    return ScreenFlashMode::Limited;
}

ComfortSettings& ComfortSettings::Of(World& world) {
    ComfortSettings& settings = world.Service<ComfortSettings>();
    // A null world_ doubles as the mark of settings not loaded yet, so the preferences are read
    // once per world.
    if (!settings.world_) settings.Load(world);
    return settings;
}

void ComfortSettings::Load(World& world) {
    world_ = &world;
    Preferences& prefs = Storage::Of(world).prefs();
    screenFlash_ = ScreenFlashModeFromName(prefs.GetString(kScreenFlashKey, "limited"));
    // Any stored number but 0 counts as on; a missing key counts as off.
    reducedMotion_ = prefs.GetInt(kReducedMotionKey, 0) != 0;
}

void ComfortSettings::SetScreenFlash(ScreenFlashMode mode) {
    screenFlash_ = mode;
    // Earlier flashes are forgotten, so after a change to Limited the next three pass whatever
    // came before.
    limiter_.Reset();
    Storage::Of(*world_).prefs().SetString(kScreenFlashKey, ScreenFlashModeName(mode));
}

void ComfortSettings::SetReducedMotion(bool on) {
    reducedMotion_ = on;
    Storage::Of(*world_).prefs().SetInt(kReducedMotionKey, on ? 1 : 0);
}

bool ComfortSettings::TakeScreenFlash() {
    switch (screenFlash_) {
        case ScreenFlashMode::Off:
            return false;
        case ScreenFlashMode::Full:
            return true;
        case ScreenFlashMode::Limited:
            break;
    }
    // Real time: the limit is about what the eye sees, whatever the game's time scale.
    if (limiter_.TryFlash(world_->time().unscaledTimeMicros)) return true;
    // After flashes at 0, 0.1 and 0.2 s, one at 0.9 s ends here. It is not recorded, so one just
    // past 1.0 s can pass.
    world_->trace().Emit("flash_skipped");
    return false;
}

namespace {
// --state-out shows the settings in force, stored or not.
const bool kRegistered = [] {
    // Going through Of() loads the settings if nothing else has asked for them yet.
    Participants().state.push_back([](World& world, nlohmann::ordered_json& state) {
        ComfortSettings& comfort = ComfortSettings::Of(world);
        state["comfort"] = {{"screenFlash", ScreenFlashModeName(comfort.screenFlash())},
                            {"reducedMotion", comfort.reducedMotion()}};
    });
    return true;
}();
}  // namespace

}  // namespace brasslyn
