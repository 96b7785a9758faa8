/*
 * Carries the window's size, position and fullscreen state to and from the preferences, and
 * corrects a remembered place for the displays at hand. FitWindowPlace only clears the placed flag
 * when the position is out of reach; x and y stay in the struct.
 */
#include "engine/sdl/window_place.h"

#include <algorithm>

#include "engine/persist/preferences.h"

namespace brasslyn {

namespace {

constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kFullscreen = "window_fullscreen";
constexpr int kMinWidth = 320, kMinHeight = 240;
constexpr int kGrip = 48;  // this much of the title bar must show on a display to be reachable

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const Preferences& prefs) {
    // Width and height together mark a stored place; a missing x or y only leaves it unplaced.
    if (!prefs.HasKey(kWidth) || !prefs.HasKey(kHeight)) return std::nullopt;
    WindowPlace place;
    place.width = prefs.GetInt(kWidth, place.width);
    place.height = prefs.GetInt(kHeight, place.height);
    place.placed = prefs.HasKey(kX) && prefs.HasKey(kY);
    place.x = prefs.GetInt(kX);
    place.y = prefs.GetInt(kY);
    place.fullscreen = prefs.GetInt(kFullscreen) != 0;
    return place;
}

void SaveWindowPlace(Preferences& prefs, const WindowPlace& place) {
    auto set = [&](const char* key, int value) {
        // The HasKey test gets a missing key written even if its value equals what GetInt returns
        // for it.
        if (!prefs.HasKey(key) || prefs.GetInt(key) != value) prefs.SetInt(key, value);
    };
    set(kWidth, place.width);
    set(kHeight, place.height);
    if (place.placed) {
        set(kX, place.x);
        set(kY, place.y);
    }
    set(kFullscreen, place.fullscreen ? 1 : 0);
}

WindowPlace FitWindowPlace(WindowPlace place, const std::vector<DisplayArea>& displays) {
    int maxW = 16384, maxH = 16384;
    if (!displays.empty()) {
        maxW = maxH = 0;
        for (const DisplayArea& d : displays) maxW = std::max(maxW, d.width), maxH = std::max(maxH, d.height);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a 300-pixel-wide display still yields 320.
    place.width = std::clamp(place.width, kMinWidth, std::max(kMinWidth, maxW));
    place.height = std::clamp(place.height, kMinHeight, std::max(kMinHeight, maxH));
    if (!place.placed) return place;
    bool reachable = false;
    for (const DisplayArea& d : displays) {
        // Uses the width clamped above. On a 1920x1080 display at (0, 0), a 1280-wide window
        // passes with x from -1231 to 1871 and y from 0 to 1031. With no displays nothing passes,
        // so the window is centred.
        bool gripX = place.x + place.width > d.x + kGrip && place.x < d.x + d.width - kGrip;
        bool gripY = place.y >= d.y && place.y < d.y + d.height - kGrip;
        reachable = reachable || (gripX && gripY);
    }
    place.placed = reachable;
    return place;
}

}  // namespace brasslyn
