/*
 * Checks how the camera turns screen pixels and viewport fractions into world points and back,
 * which camera counts as the main one, and how the orthographic size moves over time. The
 * parameterised tests share a fixture that builds a new world with one camera for each case and
 * sets the screen size from the case's pair, so their expectations are worked out from that width
 * and height. The other tests build worlds of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/camera_tween.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {
namespace {

class CameraTest : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    World world;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* go = world.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        cam = go->AddComponent<Camera>();
        world.input().SetScreenSize(GetParam().first, GetParam().second);
    }
};

TEST_P(CameraTest, ScreenAndViewportConversionsRoundTrip) {
    auto [w, h] = GetParam();
    ASSERT_EQ(Camera::main(world), cam);
    float aspect = static_cast<float>(w) / h;
    // No size has been set yet, so this pins the default: half the height is 5, giving 10 units.
    // At 1920x1080 the width is then 10 x 1.778 = 17.78 units, at 1080x2340 only 4.62.
    EXPECT_FLOAT_EQ(cam->WorldHeight(), 10);
    EXPECT_FLOAT_EQ(cam->WorldWidth(), 10 * aspect);
    // The top-right corner shows (5 x aspect, 5); the centre shows the camera's position.
    Vec3 corner = cam->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(corner.x, 5 * aspect, 1e-4);
    EXPECT_NEAR(corner.y, 5, 1e-4);
    cam->transform().SetLocalPosition({1, -2, -10});
    // The z passed in is the distance in front of the camera: from z -10, a depth of 10 lands on z
    // 0.
    Vec3 centre = cam->ScreenToWorldPoint({w / 2.0f, h / 2.0f, 10});
    EXPECT_NEAR(centre.x, 1, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-4);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.5f, -4, 0}, Vec3{-7, 2.25f, 0}}) {
        Vec3 s = cam->WorldToScreenPoint(p);
        // The point goes back with the depth WorldToScreenPoint gave it; only x and y are
        // compared.
        Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        Vec3 v = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(cam->ViewportToWorldPoint(v).x, p.x, 1e-4);
    }
    // Screen y is up: a higher pixel row is a higher world point.
    EXPECT_GT(cam->ScreenToWorldPoint({0, static_cast<float>(h), 0}).y, cam->ScreenToWorldPoint({0, 0, 0}).y);
    EXPECT_NEAR(cam->PixelsPerUnit(), h / 10.0f, 1e-4);
}

// The shapes are 16:9, a tall portrait, 4:3 and an ultrawide. Googletest also runs them for the
// TEST_P below, where they are equal to, narrower than and wider than the reference aspect.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraTest,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1080, 2340}, std::pair{1024, 768},
                                           std::pair{2560, 1080}));

// With a 16:9 reference aspect, a wider screen sees orthographicSize() as set; a narrower one sees the
// reference width (2 x 5 x 16/9) whatever its height, also after a zoom sets orthographicSize().
TEST_P(CameraTest, ReferenceAspectKeepsItsWidthInView) {
    auto [w, h] = GetParam();
    float aspect = static_cast<float>(w) / h, ref = 16.0f / 9.0f;
    cam->referenceAspect = ref;
    for (float size : {5.0f, 3.5f}) {
        cam->SetOrthographicSize(size);
        // At size 5, 1024x768 still sees 17.78 units across, while 2560x1080 sees 10 x 2.37 =
        // 23.7.
        EXPECT_NEAR(cam->WorldWidth(), 2 * size * std::max(aspect, ref), 1e-3) << w << "x" << h;
        EXPECT_NEAR(cam->ViewportToWorldPoint({1, 1, 0}).x, cam->WorldWidth() / 2, 1e-3);
        EXPECT_NEAR(cam->ViewportToWorldPoint({1, 1, 0}).y, cam->WorldHeight() / 2, 1e-3);
        EXPECT_NEAR(cam->PixelsPerUnit(), h / cam->WorldHeight(), 1e-3);
        Vec3 p{2.5f, -1, 0};
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
}

TEST(CameraMain, OnlyAnEnabledCameraOnAnActiveMainCameraObjectCounts) {
    World world;
    GameObject* other = world.CreateGameObject("ui camera");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject* go = world.CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    // Enabled again first, so that the inactive object is the only reason for the null below.
    cam->SetEnabled(true);
    go->SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(CameraZoom, OrthoSizeTweensToTheZoomInTheGivenTime) {
    World world;
    auto* cam = world.CreateGameObject("Main Camera")->AddComponent<Camera>();
    Tween::OrthoSize(*cam, 3.5f, 0.15f);
    for (int i = 0; i < 8; ++i) world.StepFixed();
    // Eight steps make about 0.133 s, short of 0.15 s, so the size must still be above its target.
    EXPECT_GT(cam->orthographicSize(), 3.5f);
    world.StepFixed();  // 9 frames: 0.150003 s
    // Compared exactly: the tween has to end on the target itself, not close to it.
    EXPECT_EQ(cam->orthographicSize(), 3.5f);
}

}  // namespace
}  // namespace brasslyn
