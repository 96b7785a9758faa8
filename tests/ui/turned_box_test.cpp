// A layout box turns about its pivot with its Transform's angle about z, and its children with it.
#include "tests/ui/ui_fixture.h"

namespace brasslyn::test {
namespace {

class TurnedBox : public UiFixture {};

TEST_F(TurnedBox, TurnsAboutItsPivotAndCarriesItsChildren) {
    // A 200x40 bar pivoting on its left end at the screen's centre, with a marker at its right end.
    RectTransform* bar = Box("Bar", {0, 0}, {200, 40});
    bar->SetPivot({0, 0.5f});
    RectTransform* tip = Box("Tip", {0, 0}, {10, 10}, &bar->gameObject());
    tip->SetAnchors({1, 0.5f}, {1, 0.5f});
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    UiSystem::Of(*world).Rebuild();

    Vec2 centre{960, 540};
    Vec2 pivot = bar->localToScreen().Apply({0, 0});
    EXPECT_NEAR(pivot.x, centre.x, 1e-3);
    EXPECT_NEAR(pivot.y, centre.y, 1e-3);
    // Counter-clockwise: the right end now points up.
    Vec2 end = tip->localToScreen().Apply({0, 0});
    EXPECT_NEAR(end.x, centre.x, 1e-3);
    EXPECT_NEAR(end.y, centre.y + 200, 1e-3);
    // The screen box of the turned bar is upright and 40 wide, 200 tall.
    Rect r = bar->screenRect();
    EXPECT_NEAR(r.width, 40, 1e-3);
    EXPECT_NEAR(r.height, 200, 1e-3);
}

}  // namespace
}  // namespace brasslyn::test
