#pragma once
// Where the window opens: the size and place it had when the game last closed (kept in the
// preferences), unless the command line names a size; a remembered place that no display shows
// any more falls back to the centre of the first display.
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace brasslyn {

class Preferences;

struct WindowPlace {
    int x = 0, y = 0;  // top-left in desktop pixels; meaningful only when placed is true
    int width = 1280, height = 720;
    bool placed = false;  // false: centre it
    bool fullscreen = false;
};

struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The remembered place, or nullopt when none is stored.
std::optional<WindowPlace> LoadWindowPlace(const Preferences& prefs);
void SaveWindowPlace(Preferences& prefs, const WindowPlace& place);

// Keeps a remembered place only where at least a grip of its title bar is on one of the displays,
// and its size within the largest display.
WindowPlace FitWindowPlace(WindowPlace place, const std::vector<DisplayArea>& displays);

}  // namespace brasslyn
