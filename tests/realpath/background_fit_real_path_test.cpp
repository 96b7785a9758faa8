// The shooting view's background fills the view it is seen through: at the start, after the
// window changes size, and through a zoom, which it follows frame by frame.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "game/base/screen_fit.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

// The scale that makes the background art exactly as wide and tall as the main camera's view.
Vec3 FillingScale(World& world, const BGFit& bg) {
    Camera* cam = Camera::main(world);
    return {cam->WorldWidth() / bg.offsetWidth, cam->WorldHeight() / bg.offsetHeight, 1};
}

void ExpectFills(World& world, const BGFit& bg, const char* when) {
    Vec3 want = FillingScale(world, bg), got = bg.transform().localScale();
    EXPECT_NEAR(got.x, want.x, 1e-4f) << when;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << when;
}

TEST(BackgroundFitRealPath, FillsTheViewAtTheStartAfterAResizeAndThroughAZoom) {
    RealGame game;
    game.Launch();
    game.ToShootingView();
    BGFit* bg = game.world->FindObjectOfType<BGFit>();
    ASSERT_NE(bg, nullptr);
    ExpectFills(*game.world, *bg, "at 1280x720");
    float wideX = bg->transform().localScale().x;

    ASSERT_TRUE(game.finger.Run(R"([{"screenSize": [1080, 1920]}, {"wait": 0.1}])"));
    ExpectFills(*game.world, *bg, "at 1080x1920");
    ASSERT_TRUE(game.finger.Run(R"([{"screenSize": [1280, 720]}, {"wait": 0.1}])"));
    ExpectFills(*game.world, *bg, "back at 1280x720");
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, wideX);

    ASSERT_TRUE(game.finger.Run(R"([{"tap": "InGameShoot.OnBtnZoomClick"}, {"wait": 0.1}])"));
    float midX = bg->transform().localScale().x;
    EXPECT_LT(midX, wideX) << "the background shrinks with the view while the camera zooms in";
    game.finger.Seconds(1.5);
    ExpectFills(*game.world, *bg, "zoomed in");
    EXPECT_LT(bg->transform().localScale().x, midX);

    ASSERT_TRUE(game.finger.Run(R"([{"tap": "InGameShoot.OnBtnZoomClick"}, {"wait": 1.5}])"));
    ExpectFills(*game.world, *bg, "zoomed out again");
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, wideX);
}

}  // namespace
}  // namespace brasslyn::testing
