#include <functional>
#include <utility>
#include <vector>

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
        // Asked again in the frame, the parent keeps its map from world space and uses it.
        leaf.SetPosition({2, 2, -2});
        ExpectNear(leaf.position(), {2, 2, -2});
        ExpectNear(leaf.localPosition(), toWorld.Inverse().Point({2, 2, -2}));
    }
}

// A kept map from world space holds only until the transform or one above it moves: moving,
// turning or scaling a level above, giving the chain a new parent, or taking it off its parent
// are each seen by the next world position set under it. A map dropped soon after it was made is
// not made again for a while, so each move here comes long after the last.
TEST(TransformTest, AWorldPositionSetUnderAKeptMapSeesEveryLevelAboveMove) {
    World world;
    Transform& top = world.CreateGameObject("top")->transform();
    Transform& middle = world.CreateGameObject("middle", &top)->transform();
    Transform& parent = world.CreateGameObject("parent", &middle)->transform();
    Transform& leaf = world.CreateGameObject("leaf", &parent)->transform();
    Transform& elsewhere = world.CreateGameObject("elsewhere")->transform();
    top.SetLocalPosition({1, 2, 0});
    middle.SetLocalEulerAngles({0, 0, 30});
    parent.SetLocalScale({2, 2, 2});
    elsewhere.SetLocalPosition({-5, 0, 0});
    elsewhere.SetLocalEulerAngles({0, 0, 90});
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"nothing moves", [] {}},
        {"the top moves",
         [&] {
             top.SetLocalPosition({4, -1, 2});
         }},
        {"the middle turns",
         [&] {
             middle.SetLocalEulerAngles({0, 0, -60});
         }},
        {"the parent scales",
         [&] {
             parent.SetLocalScale({0.5f, 3, 1});
         }},
        {"the parent is set in world space",
         [&] {
             parent.SetPosition({7, 7, 0});
         }},
        {"the middle gets a new parent", [&] { middle.SetParent(&elsewhere, false); }},
        {"the top goes under the chain's new root", [&] { top.SetParent(&elsewhere, true); }},
        {"the middle is taken off its parent", [&] { middle.SetParent(nullptr, false); }},
        {"a root gets a parent", [&] { middle.SetParent(&top, false); }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        // Long after the last move, so the parent keeps its map again; and a few frames before the
        // next, which then drops a map in use rather than one just made.
        for (int i = 0; i < 200; ++i) world.StepFixed();
        for (Vec3 p : {Vec3{3, -1, 0.5f}, Vec3{-2, 6, 1}}) {
            leaf.SetPosition(p);
            ExpectNear(leaf.position(), p);
        }
        for (int i = 0; i < 3; ++i) world.StepFixed();
        leaf.SetPosition({1, 1, 1});
        ExpectNear(leaf.position(), {1, 1, 1});
        move();
        leaf.SetPosition({0.25f, 0.75f, -1});
        ExpectNear(leaf.position(), {0.25f, 0.75f, -1});
        ExpectNear(leaf.localPosition(), parent.LocalToWorld().Inverse().Point({0.25f, 0.75f, -1}));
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
    for (Vec3 p : {Vec3{1, 5, 0}, Vec3{-3, 2, 1}}) {  // the second through the kept map
        child.SetPosition(p);
        ExpectNear(child.position(), p);
    }
}

// Under a parent flattened to nothing no local point reaches a given world point: the point is
// kept as given, as the matrix inverse would leave it.
TEST(TransformTest, SettingAPositionUnderAFlattenedParentKeepsThePointAsGiven) {
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalPosition({1, 1, 0});
    parent->transform().SetLocalScale({0, 1, 1});
    Transform& child = world.CreateGameObject("child", &parent->transform())->transform();
    for (Vec3 p : {Vec3{5, 6, 7}, Vec3{-1, 2, 3}}) {  // the second through the kept map
        child.SetPosition(p);
        EXPECT_EQ(child.localPosition(), p);
    }
}

}  // namespace
}  // namespace brasslyn
