// Timed routines: their waits on scaled and real time, and how they end with their component.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/register.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace brasslyn {
namespace {

// Sets a flag when the routine frame holding it is destroyed, finished or not. The flag must
// outlive the routine: a test stops what it started before its locals go.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineHost : public Component {
    BRASSLYN_CLASS(RoutineHost, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override { ++updates; }
    // Shows that component updates go on beside a routine that fails.
    int updates = 0;
};
BRASSLYN_REGISTER(RoutineHost)

class RoutineTest : public ::testing::Test {
  protected:
    // The host's object is active from creation, so a test can start routines before the first
    // frame.
    RoutineTest() { host = world.CreateGameObject("Host")->AddComponent<RoutineHost>(); }
    void Steps(int n) {
        // One step is a frame of 1/60 s, so 6 steps make 0.1 s.
        for (int i = 0; i < n; ++i) world.StepFixed();
    }
    World world;
    RoutineHost* host = nullptr;
};

// The coroutine frame keeps its own copy of seconds, but done points at the test's local, which
// has to live as long as the routine may still write to it.
Routine SetAfterScaled(float seconds, bool* done) {
    co_await WaitSeconds(seconds);
    *done = true;
}
Routine SetAfterRealtime(float seconds, bool* done) {
    co_await WaitSecondsRealtime(seconds);
    *done = true;
}

struct WaitCase {
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    int framesBefore;  // not done after this many frames, done after one more
    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name
    // instead of its raw bytes.
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter to the common fixture, so the cases use the same world, host and Steps.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, EndsExactlyAtItsDeadline) {
    const WaitCase c = GetParam();
    // Set before the routine starts, so the whole wait passes at one speed.
    world.time().timeScale = c.timeScale;
    bool done = false;
    host->StartCoroutine(c.realtime ? SetAfterRealtime(c.seconds, &done) : SetAfterScaled(c.seconds, &done));
    // Stops one frame short of the deadline: a wait that ends early fails the first check, one
    // that ends late fails the second.
    Steps(c.framesBefore);
    EXPECT_FALSE(done) << "still waiting after " << c.framesBefore << " frames";
    Steps(1);
    EXPECT_TRUE(done) << "done after " << c.framesBefore + 1 << " frames";
}

// A scaled wait takes seconds times 60 divided by timeScale frames: 0.25 s needs 15, so 14 before
// the last; 0.1 s at half speed needs 12, so 11. The real-time cases need 6 frames whether the
// scale is 0 or 2.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineWaitTest,
                         ::testing::Values(WaitCase{"Scaled0_1", false, 0.1f, 1.0f,
                                                    5},  // 0.1 s at 60 fps: 6 frames
                                           WaitCase{"Scaled0_25", false, 0.25f, 1.0f, 14},
                                           WaitCase{"ScaledOneSecond", false, 1.0f, 1.0f, 59},
                                           WaitCase{"ScaledHalfSpeed", false, 0.1f, 0.5f, 11},
                                           WaitCase{"RealtimeWhileStopped", true, 0.1f, 0.0f, 5},
                                           WaitCase{"RealtimeAtDoubleSpeed", true, 0.1f, 2.0f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, WaitSecondsStartedInsideAFrameCountsFromThatFrame) {
    bool done = false;
    Steps(3);
    // Started after frame 3, the wait is due in frame 9. Counted from the world's beginning, it
    // would be over by frame 6.
    host->StartCoroutine(SetAfterScaled(0.1f, &done));
    Steps(5);
    EXPECT_FALSE(done);
    Steps(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    world.time().timeScale = 0;
    bool done = false;
    host->StartCoroutine(SetAfterScaled(0.1f, &done));
    // Two seconds of frames, far beyond the 0.1 s asked for, add nothing to scaled time.
    Steps(120);
    EXPECT_FALSE(done);
    world.time().timeScale = 1;
    // The full wait is still owed once time runs again: 6 frames, as if the stop had not been.
    Steps(6);
    EXPECT_TRUE(done);
}

Routine CountFrames(int* resumes, int64_t* frameAtResume, World* world) {
    for (;;) {
        // The wait comes before the count, so starting the routine counts nothing.
        co_await NextFrame{};
        ++*resumes;
        *frameAtResume = world->time().frameCount;
    }
}

TEST_F(RoutineTest, NextFrameResumesOnceEveryFrame) {
    int resumes = 0;
    int64_t frame = -1;
    host->StartCoroutine(CountFrames(&resumes, &frame, &world));
    EXPECT_EQ(resumes, 0) << "a routine runs to its first wait at once, no further";
    Steps(1);
    EXPECT_EQ(resumes, 1);
    // The frame count has already moved on to 1 when the first step resumes the routine.
    EXPECT_EQ(frame, 1);
    Steps(4);
    EXPECT_EQ(resumes, 5);
    EXPECT_EQ(frame, 5);
}

Routine WaitZero(bool* done) {
    co_await WaitSeconds(0);
    *done = true;
}

TEST_F(RoutineTest, WaitOfZeroSecondsResumesNextFrame) {
    bool done = false;
    host->StartCoroutine(WaitZero(&done));
    // A wait of zero still suspends, so the flag cannot be set inside StartCoroutine.
    EXPECT_FALSE(done);
    Steps(1);
    EXPECT_TRUE(done);
}

Routine WaitForFlag(const bool* flag, int* checks, bool* done) {
    // The captured pointers are read anew at each test, so the routine sees the flag change after
    // it started waiting.
    co_await WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    *done = true;
}

TEST_F(RoutineTest, WaitUntilTestsOnceAFrameAndResumesInTheFrameItHolds) {
    bool flag = false, done = false;
    int checks = 0;
    host->StartCoroutine(WaitForFlag(&flag, &checks, &done));
    Steps(3);
    EXPECT_FALSE(done);
    // Three frames, three tests: starting the routine does not test the predicate.
    EXPECT_EQ(checks, 3);
    flag = true;
    Steps(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 4);
    Steps(2);
    EXPECT_EQ(checks, 4) << "the predicate is not tested after the wait ended";
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner begins");
    co_await WaitSeconds(0.1f);
    log->push_back("inner ends");
}
Routine InnerWithoutWait(std::vector<std::string>* log) {
    log->push_back("quick inner");
    // Makes the function a coroutine although it has no wait.
    co_return;
}
Routine Outer(std::vector<std::string>* log, World* world) {
    log->push_back("outer begins");
    // The inner routine ends without waiting, so the outer one goes on at once, still inside
    // StartCoroutine and in frame 0.
    co_await InnerWithoutWait(log);
    log->push_back("after quick inner, frame " + std::to_string(world->time().frameCount));
    // The 0.1 s begin in frame 0 and end in frame 6, where the outer routine continues too. Its
    // NextFrame then takes it to frame 7.
    co_await Inner(log);
    log->push_back("outer continues, frame " + std::to_string(world->time().frameCount));
    co_await NextFrame{};
    log->push_back("outer ends, frame " + std::to_string(world->time().frameCount));
}

TEST_F(RoutineTest, NestedRoutineContinuesTheOuterOneInTheFrameItEnds) {
    std::vector<std::string> log;
    host->StartCoroutine(Outer(&log, &world));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "quick inner", "after quick inner, frame 0",
                                             "inner begins"}));
    Steps(8);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "quick inner", "after quick inner, frame 0",
                                             "inner begins", "inner ends", "outer continues, frame 6",
                                             "outer ends, frame 7"}));
    EXPECT_EQ(world.routines().running(), 0u);
}

Routine Guarded(bool* destroyed, int* resumes) {
    // Lives in the coroutine frame. The loop below never ends by itself, so the flag is set only
    // when the suspended frame is destroyed from outside.
    FrameGuard guard{destroyed};
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
    }
}
Routine GuardedOuter(bool* outerDestroyed, bool* innerDestroyed, int* resumes) {
    FrameGuard guard{outerDestroyed};
    // The outer routine stays in this await until it is stopped, so neither flag can be set by a
    // normal end.
    co_await Guarded(innerDestroyed, resumes);
}

TEST_F(RoutineTest, RoutineEndsWhenItsComponentIsDestroyed) {
    bool outerGone = false, innerGone = false;
    int resumes = 0;
    host->StartCoroutine(GuardedOuter(&outerGone, &innerGone, &resumes));
    Steps(2);
    EXPECT_EQ(resumes, 2);
    world.Destroy(host);
    Steps(1);
    EXPECT_TRUE(outerGone);
    EXPECT_TRUE(innerGone) << "the awaited routine ends with the outer one";
    // Taken after the destruction, so the check holds whether or not the routine still resumed in
    // the frame that removed its host.
    int at = resumes;
    Steps(3);
    EXPECT_EQ(resumes, at);
    EXPECT_EQ(world.routines().running(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDestroyedWithItsParent) {
    GameObject* parent = world.CreateGameObject("Parent");
    auto* childHost = world.CreateGameObject("Child", &parent->transform())->AddComponent<RoutineHost>();
    bool gone = false;
    int resumes = 0;
    childHost->StartCoroutine(Guarded(&gone, &resumes));
    world.Destroy(parent);
    Steps(1);
    EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    GameObject* parent = world.CreateGameObject("Parent");
    host->transform().SetParent(&parent->transform());
    bool gone = false;
    int resumes = 0;
    host->StartCoroutine(Guarded(&gone, &resumes));
    Steps(1);
    parent->SetActive(false);
    EXPECT_TRUE(gone) << "deactivating an ancestor ends the routine at once";
    parent->SetActive(true);
    Steps(3);
    // The one resume is from before the deactivation: activating the object again does not restart
    // its routines.
    EXPECT_EQ(resumes, 1);
}

TEST_F(RoutineTest, DisablingTheComponentLetsItsRoutinesRun) {
    bool gone = false;
    int resumes = 0;
    host->StartCoroutine(Guarded(&gone, &resumes));
    host->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(gone);
    // Needed for more than the check: the guard writes through a pointer to gone, so the routine
    // must end before this test's locals do.
    host->StopAllCoroutines();
    EXPECT_TRUE(gone);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    world.trace().SetCapture(true);
    host->gameObject().SetActive(false);
    bool gone = false;
    int resumes = 0;
    RoutineHandle h = host->StartCoroutine(Guarded(&gone, &resumes));
    EXPECT_FALSE(h);
    // Activated again to show that the refused routine was dropped, not kept for later.
    host->gameObject().SetActive(true);
    Steps(2);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(world.routines().running(), 0u);
    auto logs = world.trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "warning");
    EXPECT_NE(logs[0]["message"].get<std::string>().find("Host"), std::string::npos);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    bool goneA = false, goneB = false;
    int resumesA = 0, resumesB = 0;
    RoutineHandle a = host->StartCoroutine(Guarded(&goneA, &resumesA));
    host->StartCoroutine(Guarded(&goneB, &resumesB));
    Steps(1);
    host->StopCoroutine(a);
    EXPECT_TRUE(goneA);
    Steps(2);
    // A stops at its single resume, while B goes on through all three frames.
    EXPECT_EQ(resumesA, 1);
    EXPECT_EQ(resumesB, 3);
    EXPECT_FALSE(goneB);
    host->StopAllCoroutines();
    EXPECT_TRUE(goneB);
}

Routine DeactivateOwnObject(Component* owner, bool* destroyed, bool* reachedAfter) {
    FrameGuard guard{destroyed};
    co_await NextFrame{};
    owner->gameObject().SetActive(false);
    *reachedAfter = true;  // the routine is still running the statement that stops it
    // A coroutine frame may be destroyed only while it is suspended, so a routine that stops
    // itself runs on to this wait and ends here. The line after it is not reached.
    co_await NextFrame{};
    *reachedAfter = false;
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    bool gone = false, reached = false;
    host->StartCoroutine(DeactivateOwnObject(host, &gone, &reached));
    Steps(1);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(gone);
    host->gameObject().SetActive(true);
    Steps(2);
    EXPECT_TRUE(reached) << "the stopped routine never resumes";
}

Routine DeactivatesAtOnce(Component* owner, int* resumes) {
    // Runs inside StartCoroutine, before the caller has a handle. The handle it then gets is
    // empty, since the routine is already stopped.
    owner->gameObject().SetActive(false);
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
    }
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectBeforeItsFirstWaitNeverResumes) {
    int resumes = 0;
    RoutineHandle h = host->StartCoroutine(DeactivatesAtOnce(host, &resumes));
    EXPECT_FALSE(h);
    host->gameObject().SetActive(true);
    Steps(3);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(world.routines().running(), 0u);
}

Routine StopsEveryoneAtOnce(Component* owner) {
    owner->StopAllCoroutines();
    co_await NextFrame{};
}
Routine StartsAStopper(Component* owner, bool* destroyed, bool* reachedAfter) {
    FrameGuard guard{destroyed};
    co_await NextFrame{};
    // The new routine runs to its first wait inside this call and stops its own starter, which is
    // still executing. The starter therefore has to get through the next statement and end at its
    // wait.
    owner->StartCoroutine(StopsEveryoneAtOnce(owner));
    *reachedAfter = true;
    co_await NextFrame{};
    *reachedAfter = false;
}

TEST_F(RoutineTest, RoutineStoppedByARoutineItStartedEndsAtItsNextWait) {
    bool gone = false, reached = false;
    host->StartCoroutine(StartsAStopper(host, &gone, &reached));
    Steps(3);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(gone);
    EXPECT_EQ(world.routines().running(), 0u);
}

Routine StopsItself(Component* owner, bool* destroyed, int* resumes) {
    FrameGuard guard{destroyed};
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
        // The stop falls in the second resume. The loop comes round to the wait and ends there, so
        // the count stays at 2.
        if (*resumes == 2) owner->StopAllCoroutines();
    }
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    bool gone = false;
    int resumes = 0;
    host->StartCoroutine(StopsItself(host, &gone, &resumes));
    Steps(5);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(gone);
}

Routine DestroysItsOwner(Component* owner, int* resumes) {
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
        // The destroy is deferred, so the routine gets back to its wait. The flush of the same
        // frame then ends it, before a second resume.
        owner->world().Destroy(&owner->gameObject());
    }
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerRunsToTheFlush) {
    int resumes = 0;
    host->StartCoroutine(DestroysItsOwner(host, &resumes));
    // A Ref turns false once its object is destroyed, where a raw pointer could not be tested any
    // more.
    Ref<GameObject> owner = &host->gameObject();
    Steps(3);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(owner);
}

Routine Throws(int* before) {
    ++*before;
    co_await NextFrame{};
    throw std::runtime_error("jammed");
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndTheGameGoesOn) {
    world.trace().SetCapture(true);
    int before = 0;
    host->StartCoroutine(Throws(&before));
    bool otherDone = false;
    host->StartCoroutine(SetAfterScaled(0.1f, &otherDone));
    // Six frames let the other routine's 0.1 s run out. The exception in frame 1 must not leave
    // StepFixed, or the test would break off here.
    Steps(6);
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(otherDone) << "other routines keep running";
    EXPECT_EQ(host->updates, 6) << "components keep updating";
    EXPECT_EQ(world.routines().running(), 0u);
    auto logs = world.trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "error");
    EXPECT_EQ(logs[0]["message"], "[Exception]jammed");
    EXPECT_EQ(logs[0]["frame"], 1);
}

Routine ThrowsAtOnce() {
    throw std::logic_error("broken at start");
    // Not reached, but it makes the function a coroutine. Without it the exception would leave the
    // plain call while the argument is evaluated, before StartCoroutine is entered.
    co_return;
}

TEST_F(RoutineTest, ExceptionBeforeTheFirstWaitIsLoggedToo) {
    world.trace().SetCapture(true);
    RoutineHandle h = host->StartCoroutine(ThrowsAtOnce());
    EXPECT_FALSE(h);
    Steps(1);
    auto logs = world.trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["message"], "[Exception]broken at start");
}

Routine ThrowingChild() {
    co_await NextFrame{};
    throw std::runtime_error("child failed");
}
Routine ParentOfThrowingChild(bool* continued) {
    co_await ThrowingChild();
    *continued = true;
}

TEST_F(RoutineTest, ExceptionInAnAwaitedRoutineIsLogged) {
    world.trace().SetCapture(true);
    bool continued = false;
    host->StartCoroutine(ParentOfThrowingChild(&continued));
    Steps(3);
    auto logs = world.trace().CapturedOf("log");
    // Two routines are involved, but the failure is logged once.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["message"], "[Exception]child failed");
    // The outer routine is not left waiting for a child that will never finish.
    EXPECT_EQ(world.routines().running(), 0u);
}

Routine StartsAnother(Component* owner, bool* secondDone) {
    co_await NextFrame{};
    // The starter ends right here. The routine it started belongs to the owner and runs on without
    // it.
    owner->StartCoroutine(SetAfterScaled(0.1f, secondDone));
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRuns) {
    bool done = false;
    host->StartCoroutine(StartsAnother(host, &done));
    // Started in frame 1, the 0.1 s wait is due in frame 7, one frame after this.
    Steps(6);
    EXPECT_FALSE(done) << "started in frame 1, due 0.1 s later";
    Steps(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, TwoWorldsKeepTheirOwnClocks) {
    World other;
    auto* otherHost = other.CreateGameObject("OtherHost")->AddComponent<RoutineHost>();
    // Puts the other world's clock half a second ahead, so a deadline reckoned on the wrong clock
    // would come out wrong.
    for (int i = 0; i < 30; ++i) other.StepFixed();
    bool done = false;
    otherHost->StartCoroutine(SetAfterScaled(0.1f, &done));
    world.MakeCurrent();
    // Ten frames would more than cover the wait if the two worlds shared their time.
    Steps(10);
    EXPECT_FALSE(done) << "stepping one world does not advance another";
    for (int i = 0; i < 6; ++i) other.StepFixed();
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace brasslyn
