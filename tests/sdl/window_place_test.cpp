// The window opens where it last closed: the remembered size and place round-trip through the
// preferences, and a place no display shows any more falls back to the centre.
#include <gtest/gtest.h>

#include "engine/persist/database.h"
#include "engine/persist/preferences.h"
#include "engine/sdl/window_place.h"

namespace brasslyn::test {
namespace {

// A second Preferences over the same database does the reading, so a value kept only inside
// `prefs` would not be found. The two flags are saved as true so that a loss which reads back as
// false shows up.
TEST(WindowPlace, RoundTripsThroughThePreferences) {
    Database db = Database::OpenInMemory();
    Preferences prefs(db);
    EXPECT_FALSE(LoadWindowPlace(prefs).has_value()) << "a first run has no remembered place";
    SaveWindowPlace(prefs, {100, 80, 1600, 900, true, true});
    std::optional<WindowPlace> back = LoadWindowPlace(Preferences(db));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, 100);
    EXPECT_EQ(back->y, 80);
    EXPECT_EQ(back->width, 1600);
    EXPECT_EQ(back->height, 900);
    EXPECT_TRUE(back->placed);
    EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlace, APlaceOffEveryDisplayIsCentredAndASizeTooLargeShrinks) {
    // The screens stand side by side: the first covers x 0 to 1919, the second x 1920 to 4479.
    const std::vector<DisplayArea> twoScreens = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    struct Case {
        const char* name;
        WindowPlace place;
        bool placed;
        int width, height;
    };
    // `placed` false means the remembered position is given up while the size is kept. At x -1260
    // a 1280 wide window shows only 20 pixels, too few to count as on screen. At y -400 it still
    // shows 320 rows, but its top edge cannot be reached. Sizes are limited to 320x240 below and
    // the largest display, 2560x1440, above.
    const Case cases[] = {
        {"on the first display", {200, 100, 1280, 720, true}, true, 1280, 720},
        {"on the second display", {2200, 300, 1280, 720, true}, true, 1280, 720},
        {"on a display since unplugged", {5000, 300, 1280, 720, true}, false, 1280, 720},
        {"title bar above every display", {200, -400, 1280, 720, true}, false, 1280, 720},
        {"only a sliver left of the first", {-1260, 100, 1280, 720, true}, false, 1280, 720},
        {"larger than the largest display", {0, 0, 9000, 5000, true}, true, 2560, 1440},
        {"smaller than the smallest window", {0, 0, 10, 10, true}, true, 320, 240},
    };
    for (const Case& c : cases) {
        WindowPlace fitted = FitWindowPlace(c.place, twoScreens);
        EXPECT_EQ(fitted.placed, c.placed) << c.name;
        EXPECT_EQ(fitted.width, c.width) << c.name;
        EXPECT_EQ(fitted.height, c.height) << c.name;
    }
}

}  // namespace
}  // namespace brasslyn::test
