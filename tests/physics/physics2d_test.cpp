/*
 * Probes 2D colliders in a World of the test's own, through point queries, through the colliders
 * themselves and through trigger events. Queries see a moved, disabled or reordered object at
 * once, without a step between. Trigger events are found when StepFixed compares overlaps, except
 * that disabling a collider ends its overlap inside the call. Where several colliders cover a
 * point, the draw order decides first and the newer collider wins a tie.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider_locate.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"

namespace brasslyn {
namespace {

class Physics2DTest : public ::testing::Test {
  protected:
    World world;

    // The position is set before the component is added, so the collider starts out where the test
    // wants it. No argument names C, so callers spell it out, as in Add<BoxCollider2D>.
    template <class C>
    C* Add(const char* name, Vec3 position) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetLocalPosition(position);
        return go->AddComponent<C>();
    }
    // A miss gives an empty string, so one string comparison covers hits and misses. On a hit the
    // pointer refers to the object's own name and holds only while that object lives.
    const char* HitName(Vec2 p) {
        Collider2D* c = world.physics().OverlapPoint(p);
        return c ? c->gameObject().name.c_str() : "";
    }
};

TEST_F(Physics2DTest, PointQueryOverTwoOverlappingCollidersPicksTheOneDrawnOnTop) {
    auto* body = Add<BoxCollider2D>("body", {0, 0, 0});
    body->size = {4, 2};
    auto* trigger = Add<CircleCollider2D>("trigger", {1, 0, 0});
    // The body covers x from -2 to 2 and the circle x from 0.5 to 1.5. So x = 1 lies in both, x =
    // -1 only in the body and x = 5 in neither.
    trigger->radius = 0.5f;
    EXPECT_STREQ(HitName({1, 0}), "trigger");  // same draw order: the newer wins
    EXPECT_STREQ(HitName({-1, 0}), "body");
    EXPECT_STREQ(HitName({5, 0}), "");

    // The render layer says the body draws above.
    world.physics().SetDrawOrderQuery([](const GameObject& go) { return go.name == "body" ? 10 : 0; });
    // Order 10 beats 0 although the trigger is newer: age counts only between equal orders.
    EXPECT_STREQ(HitName({1, 0}), "body");
    // This raycast takes a single point and reports that same point as the place of the hit.
    RaycastHit2D hit = world.physics().Raycast({1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.point, Vec2(1, 0));
}

TEST_F(Physics2DTest, WithoutAQueryTheSpriteSortingOrderDecides) {
    // The slide is made first but drawn above the body: a touch on both finds the slide.
    auto* slide = Add<BoxCollider2D>("slide", {0, 0, 0});
    slide->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = 5;
    auto* body = Add<BoxCollider2D>("body", {0, 0, 0});
    // The body is newer but its order of 3 loses to the slide's 5, so the sprite order must be
    // what decides.
    body->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = 3;
    EXPECT_STREQ(HitName({0, 0}), "slide");
    // A collider on a child without a sprite of its own takes its parent's order.
    GameObject* pin = world.CreateGameObject("pin", &body->transform());
    // The pin is the newest of the three, yet it inherits 3 from the body and still loses to 5.
    pin->AddComponent<CircleCollider2D>()->radius = 0.2f;
    EXPECT_STREQ(HitName({0, 0}), "slide");
    // The inherited order is looked up again at the next query: the change lifts the pin from 3 to
    // 9 along with its parent, past the slide's 5.
    body->gameObject().GetComponent<SpriteRenderer>()->sortingOrder = 9;
    EXPECT_STREQ(HitName({0, 0}), "pin") << "the newest of the two at order 9";
}

TEST_F(Physics2DTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
    auto* top = Add<BoxCollider2D>("top", {0, 0, 0});
    auto* under = Add<BoxCollider2D>("under", {0, 0, 0});
    // Without this query the newer "under" would win from the start, and disabling "top" would
    // show nothing.
    world.physics().SetDrawOrderQuery([](const GameObject& go) { return go.name == "top" ? 1 : 0; });
    EXPECT_STREQ(HitName({0, 0}), "top");
    top->SetEnabled(false);
    EXPECT_STREQ(HitName({0, 0}), "under");
    // The collider is enabled again first, so the next miss can only come from the inactive
    // object.
    top->SetEnabled(true);
    top->gameObject().SetActive(false);
    EXPECT_STREQ(HitName({0, 0}), "under");
    under->gameObject().SetActive(false);
    EXPECT_STREQ(HitName({0, 0}), "");
    top->gameObject().SetActive(true);
    EXPECT_STREQ(HitName({0, 0}), "top");
    // The flag affects only triggers, so "top" has to become one as well. "under" is still
    // inactive and cannot answer in its place.
    world.physics().queriesHitTriggers = false;
    top->isTrigger = true;
    EXPECT_STREQ(HitName({0, 0}), "");
}

TEST_F(Physics2DTest, CollidersFollowRotationAndScaleOfTheirObjectAndParents) {
    GameObject* gun = world.CreateGameObject("gun");
    gun->transform().SetLocalPosition({2, 1, 0});
    gun->transform().SetLocalScale({2, 2, 1});
    GameObject* slide = world.CreateGameObject("slide", &gun->transform());
    slide->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    auto* box = slide->AddComponent<BoxCollider2D>();
    box->size = {2, 0.5f};  // long along local x: after the turn, long along world y; scaled by 2
    box->offset = {0.5f, 0};
    // Local (0.5, 0) -> rotated (0, 0.5) -> scaled (0, 1) -> moved (2, 2): the centre.
    Vec2 centre = box->WorldCentre();
    EXPECT_NEAR(centre.x, 2, 1e-5);
    EXPECT_NEAR(centre.y, 2, 1e-5);
    struct Case {
        Vec2 point;
        bool hit;
    };
    // The turned box is 1 wide and 4 high around (2, 2), so it covers x from 1.5 to 2.5 and y from
    // 0 to 4. The points lie just inside and just outside those edges. Without the turn the box
    // would be centred at (3, 1) and would contain (3.5, 1), so the last case catches a lost
    // rotation.
    const Case cases[] = {
        {{2, 2}, true},    {{2, 3.9f}, true},  {{2, 0.1f}, true},  {{2, 4.1f}, false},
        {{2.4f, 2}, true}, {{2.6f, 2}, false}, {{3.5f, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(box->OverlapPoint(c.point), c.hit);
    }
    auto* circle = Add<CircleCollider2D>("circle", {-5, 0, 0});
    circle->transform().SetLocalScale({1, 3, 1});  // radius grows with the larger scale
    // The edge must lie between 1.4 and 1.6 along y, and 1.4 must be inside along x too, where the
    // scale is only 1: the shape stays a circle and does not become an ellipse.
    EXPECT_TRUE(circle->OverlapPoint({-5, 1.4f}));
    EXPECT_TRUE(circle->OverlapPoint({-3.6f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({-5, 1.6f}));

    auto found = ColliderCentre(*slide);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(found->y, 2, 1e-5);
    // The gun's only collider sits on its child, and the lookup does not go down to children.
    EXPECT_FALSE(ColliderCentre(*gun).has_value());
}

TEST_F(Physics2DTest, ConcavePolygonLeavesItsNotchOut) {
    auto* l = Add<PolygonCollider2D>("L", {0, 0, 0});
    // The missing corner is the square from (1, 1) to (2, 2). The point (1.5, 1.5) is in it but
    // also inside the bounding box, so a test of the box alone would report a hit.
    l->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(l->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(l->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(l->OverlapPoint({1.5f, 1.5f}));
}

// Keeps the events in order as text. The tag is read during the call, so the other object must
// still be intact when an exit is raised.
struct Recorder : Component, TriggerListener {
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D& other) override { events.push_back("enter " + other.gameObject().tag); }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.gameObject().tag); }
};

TEST_F(Physics2DTest, TriggerAreaReportsEnterAndExitWithTheOtherTag) {
    auto* wall = Add<BoxCollider2D>("wall", {0, 0, 0});
    wall->isTrigger = true;
    wall->size = {1, 10};
    auto* listener = static_cast<Recorder*>(world.AdoptComponent(wall->gameObject(), new Recorder()));
    // The adopted component is activated by a call of its own, before the first step, so that it
    // can hear the events.
    world.ActivateComponent(*listener);
    // The wall covers x from -0.5 to 0.5. At x = 3 the casing starts at 2.75 and is clear of it;
    // at 0.6 it reaches in to 0.35 although its centre stays outside.
    auto* casing = Add<CircleCollider2D>("casing", {3, 0, 0});
    casing->radius = 0.25f;
    casing->gameObject().tag = "Cartouche";

    world.StepFixed();
    EXPECT_TRUE(listener->events.empty());
    casing->transform().SetLocalPosition({0.6f, 0, 0});  // the edge of the circle crosses the wall's
    world.StepFixed();
    world.StepFixed();  // staying inside is not a new enter
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter Cartouche"}));
    casing->transform().SetLocalPosition({3, 0, 0});
    world.StepFixed();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"enter Cartouche", "exit Cartouche"}));

    // Disabling or destroying a collider inside the area ends the overlap at once.
    casing->transform().SetLocalPosition({0, 0, 0});
    world.StepFixed();
    casing->SetEnabled(false);
    // No step has run since SetEnabled, so the exit must have been raised inside that call.
    EXPECT_EQ(listener->events.back(), "exit Cartouche");
    world.StepFixed();
    casing->SetEnabled(true);
    world.StepFixed();
    // Two steps follow the destruction, so an exit that is repeated or left out would show in the
    // exact list below.
    world.Destroy(&casing->gameObject());
    world.StepFixed();
    world.StepFixed();
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"enter Cartouche", "exit Cartouche", "enter Cartouche",
                                        "exit Cartouche", "enter Cartouche", "exit Cartouche"}));
}

TEST_F(Physics2DTest, TwoSolidCollidersRaiseNoTriggerEvents) {
    auto* a = Add<BoxCollider2D>("a", {0, 0, 0});
    auto* listener = static_cast<Recorder*>(world.AdoptComponent(a->gameObject(), new Recorder()));
    world.ActivateComponent(*listener);
    // Neither collider is made a trigger, and an overlap needs at least one to be reported.
    Add<BoxCollider2D>("b", {0.5f, 0, 0});
    world.StepFixed();
    EXPECT_TRUE(listener->events.empty());
}

}  // namespace
}  // namespace brasslyn
