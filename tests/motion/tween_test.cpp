#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/motion/tween.h"

namespace brasslyn {
namespace {

constexpr float kEps = 1e-4f;

// A world with one object; frames are the fixed 1/60 s headless step.
class TweenTest : public ::testing::Test {
  protected:
    World world;
    GameObject* part = world.CreateGameObject("part");
    Transform& tf = part->transform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepFixed();
    }
    float AngleZ() const { return tf.localRotation().AngleZ(); }
};

TEST_F(TweenTest, HammerFallFrom45To0At250DegreesPerSecondLasts018Seconds) {
    tf.SetLocalRotation(Quat::Euler(0, 0, 45));
    int completions = 0;
    int64_t completedAt = -1;
    Tween::LocalRotateZ(tf, 0, 250).SpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        completedAt = world.time().timeMicros;
    });
    // 0.18 s is 10.8 frames of 1/60 s: still turning after 10, landed in the 11th.
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(AngleZ(), 45 - 250 * 10 * MicrosToSeconds(kFixedStepMicros), 1e-3);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 11 * kFixedStepMicros);
    EXPECT_EQ(tf.localRotation(), Quat::AngleAxis(0, {0, 0, 1}));  // exactly on the end value
    Frames(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillMidwayLeavesTheValueAndRunsNoCompletion) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> kill;
    };
    const Case cases[] = {
        {"handle", [](TweenHandle& h) { h.Kill(); }},
        {"transform", [this](TweenHandle&) { EXPECT_EQ(Tween::Kill(tf), 1); }},
        {"game object", [this](TweenHandle&) { EXPECT_EQ(Tween::Kill(*part), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tf.SetLocalPosition({0, 0, 0});
        bool completed = false;
        TweenHandle h =
            Tween::LocalMoveX(tf, 10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
        Frames(30);
        float x = tf.localPosition().x;
        EXPECT_GT(x, 4.9f);
        EXPECT_LT(x, 5.1f);
        c.kill(h);
        EXPECT_FALSE(h.IsActive());
        Frames(60);
        EXPECT_EQ(tf.localPosition().x, x);
        EXPECT_FALSE(completed);
    }
}

TEST_F(TweenTest, KillingAnotherObjectLeavesThisOneAlone) {
    GameObject* other = world.CreateGameObject("other");
    TweenHandle h = Tween::LocalMoveX(tf, 10, 1);
    EXPECT_EQ(Tween::Kill(*other), 0);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, EndlessRelativeFullTurnKeepsTurning) {
    // A casing spin: +360 about z from wherever it is, linear, 2 s a turn, for ever.
    tf.SetLocalRotation(Quat::Euler(0, 0, 10));
    TweenHandle h = Tween::RotateBy(tf, {0, 0, 1}, 360, 2).SetEase(Ease::Linear).SetLoops(-1);
    Frames(30);  // a quarter turn
    EXPECT_NEAR(DeltaAngle(AngleZ(), 10 + 90), 0, 0.05);
    Frames(60);  // three quarters
    EXPECT_NEAR(DeltaAngle(AngleZ(), 10 + 270), 0, 0.05);
    Frames(60 * 4);  // two more turns, well past the first end: still turning, still live
    EXPECT_NEAR(DeltaAngle(AngleZ(), 10 + 270), 0, 0.1);
    EXPECT_TRUE(h.IsPlaying());
    world.StepFixed();
    EXPECT_NEAR(DeltaAngle(AngleZ(), 10 + 270 + 3), 0, 0.1);
}

TEST_F(TweenTest, RelativeFullTurnsAboutXDoNotCollapse) {
    // A cylinder spin: three 360 degree turns about x in 0.5 s each; half-way through the first it
    // is upside down, not still.
    TweenHandle h = Tween::RotateBy(tf, {1, 0, 0}, 360, 0.5f).SetEase(Ease::Linear).SetLoops(3);
    Frames(15);
    EXPECT_NEAR(std::fabs(tf.localRotation().Rotate({0, 1, 0}).y - -1), 0, 1e-3);
    Frames(75);
    EXPECT_FALSE(h.IsActive());
    EXPECT_NEAR(tf.localRotation().Rotate({0, 1, 0}).y, 1, 1e-5);
}

TEST_F(TweenTest, RotateToAngleTakesTheShortestWay) {
    struct Case {
        float start, target, expectedTurn;
    };
    const Case cases[] = {{45, 0, -45}, {-30, 360, 30}, {170, -170, 20}, {30, 360, -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        tf.SetLocalRotation(Quat::Euler(0, 0, c.start));
        // At 60 degrees a second a 1 s tween shows the direction in its first frame.
        Tween::LocalRotateZ(tf, c.target, 1).SetEase(Ease::Linear);
        world.StepFixed();
        world.StepFixed();
        float moved = DeltaAngle(c.start, AngleZ());
        EXPECT_GT(moved * c.expectedTurn, 0);
        Frames(60);
        EXPECT_NEAR(DeltaAngle(AngleZ(), c.target), 0, kEps);
    }
}

TEST_F(TweenTest, SpeedBasedMoveTakesDistanceOverSpeed) {
    struct Case {
        const char* name;
        Vec3 start;
        float speed;
        int framesToLand;  // ceil(distance / speed / (1/60 s))
    };
    // A magazine at 10 units/s over 5 units (0.5 s: 30 frames) and a bolt at 10 over 0.5 (3 frames).
    const Case cases[] = {{"magazine", {-3, -4, 0}, 10, 30}, {"bolt", {0.5f, 0, 0}, 10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tf.SetLocalPosition(c.start);
        bool done = false;
        Tween::LocalMove(tf, {0, 0, 0}, c.speed).SpeedBased().SetEase(Ease::Linear).OnComplete([&] {
            done = true;
        });
        Frames(c.framesToLand - 1);
        EXPECT_FALSE(done);
        world.StepFixed();
        EXPECT_TRUE(done);
        EXPECT_EQ(tf.localPosition(), Vec3(0, 0, 0));
    }
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOtherTweens) {
    tf.SetLocalPosition({1, 2, 3});
    Tween::LocalMoveY(tf, -3, 0.5f);
    Tween::LocalMoveX(tf, 5, 0.5f);
    Frames(30);
    EXPECT_EQ(tf.localPosition(), Vec3(5, -3, 3));
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    world.time().timeScale = 0;
    GameObject* other = world.CreateGameObject("scaled");
    TweenHandle real = Tween::LocalMoveX(tf, 1, 0.5f).SetUnscaled();
    TweenHandle scaled = Tween::LocalMoveX(other->transform(), 1, 0.5f);
    Frames(30);
    EXPECT_EQ(tf.localPosition().x, 1);
    EXPECT_FALSE(real.IsActive());
    EXPECT_EQ(other->transform().localPosition().x, 0);
    EXPECT_TRUE(scaled.IsPlaying());
}

TEST_F(TweenTest, DelayedCallsFallDueOnTheirOwnClock) {
    // 0.1 s at 1/60 s is 6 frames: not after 5, exactly at 6, and only once.
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        World w;
        w.time().timeScale = unscaled ? 0.0f : 1.0f;
        int calls = 0;
        Tween::DelayedCall(
            w, 0.1f, [&] { ++calls; }, unscaled);
        for (int i = 0; i < 5; ++i) w.StepFixed();
        EXPECT_EQ(calls, 0);
        w.StepFixed();
        EXPECT_EQ(calls, 1);
        for (int i = 0; i < 10; ++i) w.StepFixed();
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TweenTest, ScaledDelayedCallWaitsWhileTimeIsStopped) {
    int calls = 0;
    Tween::DelayedCall(world, 0.05f, [&] { ++calls; });
    world.time().timeScale = 0;
    Frames(20);
    EXPECT_EQ(calls, 0);
    world.time().timeScale = 1;
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayedCallWithAnOwnerIsCancelledByKillOrDestruction) {
    int calls = 0;
    GameObject* owner = world.CreateGameObject("owner");
    Tween::DelayedCall(*owner, 0.1f, [&] { ++calls; });
    EXPECT_EQ(Tween::Kill(*owner), 1);
    Tween::DelayedCall(*owner, 0.1f, [&] { ++calls; });
    world.Destroy(owner);
    Frames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
    bool completed = false;
    TweenHandle h = Tween::LocalScale(tf, 2.0f, 0.5f).OnComplete([&] { completed = true; });
    Frames(5);
    world.Destroy(part);
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(world.tweens().activeCount(), 0);
}

TEST_F(TweenTest, ZeroLengthTweenLandsInTheFrameItIsMadeIn) {
    // A component's Update runs before the tweens advance, so a 0 s fade made there lands that frame.
    struct Maker : Component {
        float value = 0;
        bool done = false;
        void Update() override {
            if (world().time().frameCount == 2)
                Tween::To(*this, value, 1, 0).OnComplete([this] { done = true; });
        }
    };
    auto* maker = static_cast<Maker*>(world.AdoptComponent(*part, new Maker()));
    world.ActivateComponent(*maker);
    Frames(2);
    EXPECT_EQ(maker->value, 1);
    EXPECT_TRUE(maker->done);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int plays;
        float afterOneAndAHalf;  // value after 1.5 plays of a linear 0 -> 1 tween
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 1},
        {LoopType::Yoyo, 3, 0.5f, 1},  // back half-way; the third play ends at 1 again
        {LoopType::Yoyo, 2, 0.5f, 0},  // there and back
        {LoopType::Incremental, 3, 1.5f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.plays);
        float value = 0;
        bool done = false;
        Tween::To(*part, value, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.plays, c.type).OnComplete([&] {
            done = true;
        });
        Frames(45);
        EXPECT_NEAR(value, c.afterOneAndAHalf, 1e-3);
        Frames(30 * c.plays);
        EXPECT_TRUE(done);
        EXPECT_EQ(value, c.atEnd);
    }
}

TEST_F(TweenTest, SevenPlaysBackAndForthEndOpaqueAfter175Seconds) {
    float alpha = 0;
    bool done = false;
    Tween::To(*part, alpha, 1, 0.25f).SetLoops(7, LoopType::Yoyo).OnComplete([&] { done = true; });
    Frames(104);  // 1.7334 s
    EXPECT_FALSE(done);
    Frames(1);  // 1.7500 s
    EXPECT_TRUE(done);
    EXPECT_EQ(alpha, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tween::To(*part, value, 1, 1);
    Frames(30);
    float t = static_cast<float>(30 * kFixedStepMicros) / 1e6f;
    EXPECT_NEAR(value, 1 - (1 - t) * (1 - t), 1e-4);
}

TEST_F(TweenTest, AuthoredCurveShapesTheProgress) {
    // A curve that overshoots to 1.5 half-way and settles at 1.
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    float y = 0;
    Tween::To(*part, y, 2000, 1).SetEase(curve);
    Frames(30);
    EXPECT_NEAR(y, 2000 * curve.Evaluate(0.50001f), 1.0f);
    EXPECT_GT(y, 2000);
    Frames(31);
    EXPECT_EQ(y, 2000);
}

// Hundreds of tweens, far more than are ever alive at once in one gun, spread over many records
// as the busiest moment leaves them: each live one still runs, and a kill reaches exactly its own.
TEST_F(TweenTest, ManyTweensEachRunAndAreKilledByTheirOwnObject) {
    constexpr int kCount = 300;  // past the first block of records
    std::vector<GameObject*> parts;
    for (int i = 0; i < kCount; ++i) {
        parts.push_back(world.CreateGameObject("p"));
        // Every other one ends at once, leaving gaps among the records still in use.
        Tween::LocalMoveX(parts.back()->transform(), 10, i % 2 == 0 ? 0.01f : 1.0f).SetEase(Ease::Linear);
    }
    Frames(2);
    int killed = 0;
    for (int i = 1; i < kCount; i += 6) killed += Tween::Kill(*parts[i]);
    EXPECT_EQ(killed, kCount / 6);
    float killedAt = parts[1]->transform().localPosition().x;
    Frames(58);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        float x = parts[i]->transform().localPosition().x;
        if (i % 2 == 0)
            EXPECT_EQ(x, 10);
        else if (i % 6 == 1)
            EXPECT_EQ(x, killedAt);
        else
            EXPECT_NEAR(x, 10, 1e-3);
        EXPECT_EQ(world.tweens().CountTweensOf(parts[i]->transform()), 0);
    }
}

// A frame's pass touches only the live records, so new tweens fill the lowest free places: after
// a burst ends, or scattered tweens are killed in any order, the live ones stay at the front.
TEST_F(TweenTest, NewTweensTakeTheLowestFreePlaces) {
    constexpr int kBurst = 300;  // past the first block of records
    std::vector<GameObject*> parts;
    for (int i = 0; i < kBurst; ++i) {
        parts.push_back(world.CreateGameObject("p"));
        Tween::LocalMoveX(parts.back()->transform(), 1, 0.01f);
    }
    TweenHandle lasting = Tween::LocalMoveX(tf, 1, 10);
    EXPECT_EQ(lasting.slot(), static_cast<uint32_t>(kBurst));
    Frames(2);  // the burst has ended
    for (uint32_t expected = 0; expected < 3; ++expected)
        EXPECT_EQ(Tween::LocalMoveX(parts[0]->transform(), 2, 10).slot(), expected);

    std::vector<TweenHandle> handles;
    for (int i = 3; i < 20; ++i) handles.push_back(Tween::LocalMoveX(parts[i]->transform(), 2, 10));
    for (int k : {15, 4, 9}) handles[k].Kill();  // slots 18, 7 and 12
    for (uint32_t expected : {7u, 12u, 18u, 20u})
        EXPECT_EQ(Tween::LocalMoveX(parts[1]->transform(), 2, 10).slot(), expected);
    EXPECT_TRUE(lasting.IsPlaying());
}

// A completion that kills a tween further on in the same frame's pass: the killed one does not
// move again, not even in that frame.
TEST_F(TweenTest, TweenKilledByAnEarlierCompletionDoesNotStepThatFrame) {
    GameObject* other = world.CreateGameObject("other");
    Tween::DelayedCall(world, 0.05f, [&] { Tween::Kill(*other); });
    Tween::LocalMoveX(other->transform(), 10, 1).SetEase(Ease::Linear);
    Frames(3);  // the call falls due in the third frame, before the move is stepped
    float x = other->transform().localPosition().x;
    EXPECT_NEAR(x, 10 * 2 * MicrosToSeconds(kFixedStepMicros), 1e-3);
    Frames(5);
    EXPECT_EQ(other->transform().localPosition().x, x);
}

// An object's index is given to a new object once the old one is flushed away, while the old
// one's tween still waits for its next step to notice: killing the new object's tweens leaves
// that one alone, and it still ends silently.
TEST_F(TweenTest, KillReachesOnlyTheObjectNowAtAReusedIndex) {
    GameObject* old = world.CreateGameObject("old");
    ObjectId oldId = old->id();
    bool oldCompleted = false;
    Tween::LocalMoveX(old->transform(), 10, 1).OnComplete([&] { oldCompleted = true; });
    Tween::DelayedCall(*old, 0.5f, [&] { oldCompleted = true; });
    world.Destroy(old);
    Frames(1);  // flushed: its index is free again
    GameObject* next = world.CreateGameObject("next");
    ASSERT_EQ(next->id().index, oldId.index);
    ASSERT_NE(next->id(), oldId);
    Tween::LocalMoveX(next->transform(), 10, 1);
    EXPECT_EQ(world.tweens().CountTweensOf(*next), 1);
    EXPECT_EQ(Tween::Kill(*next), 1);
    EXPECT_EQ(world.tweens().CountTweensOf(*next), 0);
    Frames(90);
    EXPECT_FALSE(oldCompleted);
    EXPECT_EQ(next->transform().localPosition().x, 0);
}

TEST_F(TweenTest, CompletionChainsTheNextStepInTheSameFrame) {
    // Muzzle flash: scale to 1 in 0.05 s, then back to 0 in 0.05 s; the second starts where the
    // first landed, in the frame the first ended.
    tf.SetLocalScale({0, 0, 0});
    bool secondDone = false;
    Tween::LocalScale(tf, 1.0f, 0.05f).OnComplete([&] {
        EXPECT_EQ(tf.localScale(), Vec3(1, 1, 1));
        Tween::LocalScale(tf, 0.0f, 0.05f).OnComplete([&] { secondDone = true; });
    });
    Frames(3);
    EXPECT_EQ(tf.localScale(), Vec3(1, 1, 1));
    Frames(3);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(tf.localScale(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, HandleOfAFinishedTweenStaysInactiveWhenItsSlotIsReused) {
    TweenHandle first = Tween::LocalMoveX(tf, 1, 0.01f);
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    TweenHandle second = Tween::LocalMoveX(tf, 2, 1);
    EXPECT_FALSE(first.IsActive());
    first.Kill();  // must not reach the new tween in the same slot
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(TweenTest, PausedTweenHoldsStill) {
    TweenHandle h = Tween::LocalMoveX(tf, 1, 1).SetEase(Ease::Linear);
    Frames(10);
    h.Pause();
    float x = tf.localPosition().x;
    Frames(10);
    EXPECT_EQ(tf.localPosition().x, x);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Frames(1);
    EXPECT_GT(tf.localPosition().x, x);
}

TEST_F(TweenTest, WorldSpaceTurnAboutXUnderARotatedParent) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    tf.SetParent(&parent->transform(), false);
    GameObject* sibling = world.CreateGameObject("sibling", &parent->transform());
    Tween::RotateBy(tf, {1, 0, 0}, 90, 0.1f, Space::World);
    Tween::RotateBy(sibling->transform(), {1, 0, 0}, 90, 0.1f, Space::Self);
    Frames(6);
    // The object's own x points along world y. A turn about world x carries it to world z; a turn
    // about its own x leaves it where it was.
    Vec3 worldTurned = tf.rotation().Rotate({1, 0, 0});
    EXPECT_NEAR((worldTurned - Vec3(0, 0, 1)).Length(), 0, 1e-5);
    Vec3 selfTurned = sibling->transform().rotation().Rotate({1, 0, 0});
    EXPECT_NEAR((selfTurned - Vec3(0, 1, 0)).Length(), 0, 1e-5);
}

TEST_F(TweenTest, DelayPostponesTheStart) {
    float v = 0;
    Tween::To(*part, v, 1, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(v, 0);
    Frames(7);  // 0.2 s in all: delay and tween
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, RelativeMoveAddsToTheStart) {
    tf.SetLocalPosition({1, 1, 0});
    Tween::LocalMove(tf, {2, -1, 0}, 0.1f).SetRelative();
    Frames(6);
    EXPECT_EQ(tf.localPosition(), Vec3(3, 0, 0));
}

}  // namespace
}  // namespace brasslyn
