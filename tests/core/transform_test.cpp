#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace brasslyn {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// A world position read or written through parents that move, turn and scale each axis apart
// agrees with the product of the levels' matrices, and writing it back leaves it where it was put.
TEST(TransformTest, WorldPositionThroughTurnedAndScaledParentsMatchesTheMatrices) {
    struct Level {
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
    };
    const std::vector<std::vector<Level>> chains = {
        {{{3, -2, 0}, {0, 0, 90}, {2, 2, 2}}},
        {{{1, 2, 3}, {10, 20, 30}, {1, 0.5f, 3}}, {{-4, 0, 1}, {0, 0, -45}, {2, 1, 1}}},
        {{{0, 5, 0}, {0, 0, 180}, {-1, 1, 1}},
         {{2, 0, 0}, {45, 0, 0}, {1, 3, 0.25f}},
         {{0, 0, 7}, {0, 90, 0}, {0.5f, 0.5f, 2}}},
    };
    for (size_t c = 0; c < chains.size(); ++c) {
        SCOPED_TRACE(c);
        World world;
        Transform* parent = nullptr;
        for (const Level& level : chains[c]) {
            GameObject* go = world.CreateGameObject("level", parent);
            go->transform().SetLocalPosition(level.position);
            go->transform().SetLocalEulerAngles(level.euler);
            go->transform().SetLocalScale(level.scale);
            parent = &go->transform();
        }
        Transform& leaf = world.CreateGameObject("leaf", parent)->transform();
        leaf.SetLocalPosition({0.5f, -1.5f, 2});
        Affine toWorld = parent->LocalToWorld();
        ExpectNear(leaf.position(), toWorld.Point({0.5f, -1.5f, 2}));

        leaf.SetPosition({-3, 4, 1});
        ExpectNear(leaf.position(), {-3, 4, 1});
        ExpectNear(leaf.localPosition(), toWorld.Inverse().Point({-3, 4, 1}));
    }
}

// A turn read from a file may be a quaternion of another length: writing a world position under it
// still lands the point where it was put.
TEST(TransformTest, SettingAPositionUnderAnUnnormalisedTurnLandsOnThePoint) {
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalPosition({2, 0, 0});
    parent->transform().SetLocalRotation({0, 0, 0.9f, 0.9f});  // 90 degrees about z, length 1.27
    Transform& child = world.CreateGameObject("child", &parent->transform())->transform();
    child.SetPosition({1, 5, 0});
    ExpectNear(child.position(), {1, 5, 0});
}

// Under a parent flattened to nothing no local point reaches a given world point: the point is
// kept as given, as the matrix inverse would leave it.
TEST(TransformTest, SettingAPositionUnderAFlattenedParentKeepsThePointAsGiven) {
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalPosition({1, 1, 0});
    parent->transform().SetLocalScale({0, 1, 1});
    Transform& child = world.CreateGameObject("child", &parent->transform())->transform();
    child.SetPosition({5, 6, 7});
    EXPECT_EQ(child.localPosition(), Vec3(5, 6, 7));
}

}  // namespace
}  // namespace brasslyn
