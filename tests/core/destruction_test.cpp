// Deferred destruction and the weak references that read empty once their target is gone.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {
namespace {

// Names of the owners in the order their OnDestroy ran, so a test can check both how often and in
// what order it was called.
std::vector<std::string> g_destroyed;
// Counts updates of all Doomed components together, DoomedKind included, since it inherits Update.
int g_updates = 0;

class Doomed : public Component {
    BRASSLYN_CLASS(Doomed, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override { ++g_updates; }
    // Runs during the flush, when the owner's name must still be readable.
    void OnDestroy() override { g_destroyed.push_back(name()); }
};
BRASSLYN_REGISTER(Doomed)

class DoomedKind : public Doomed {
    // Adds nothing to Doomed; it exists so that a search by base class and an exact search give
    // different answers.
    BRASSLYN_CLASS(DoomedKind, Doomed)
  public:
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(DoomedKind)

// In Update: destroys `victim` once, then records what `victim` reads as later in the frame.
class Killer : public Component {
    BRASSLYN_CLASS(Killer, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override {
        // `victim` still reads live for the rest of the frame, so the reference alone would not
        // stop a second Destroy; `fired` does.
        if (!fired && victim) {
            fired = true;
            world().Destroy(victim.get());
        }
    }
    Ref<GameObject> victim;
    bool fired = false;
};
BRASSLYN_REGISTER(Killer)

// Reads a reference in its Update, after the Killer (it is created later).
class Witness : public Component {
    BRASSLYN_CLASS(Witness, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    // Adds one entry per frame, so sawLive[0] is the first frame and sawLive[1] the second.
    void Update() override { sawLive.push_back(static_cast<bool>(watched)); }
    Ref<GameObject> watched;
    std::vector<bool> sawLive;
};
BRASSLYN_REGISTER(Witness)

// Destroys another object from its own OnDestroy, as a manager that cleans up its helpers does.
class TakesAlong : public Component {
    BRASSLYN_CLASS(TakesAlong, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void OnDestroy() override {
        // The reference reads empty if the other object has gone first, and then there is nothing
        // to destroy.
        if (other) world().Destroy(other.get());
    }
    Ref<GameObject> other;
};
BRASSLYN_REGISTER(TakesAlong)

class DestructionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The two globals outlive each test's world. They are reset before a test and not after
        // it, so nothing an earlier test left behind is counted.
        g_destroyed.clear();
        g_updates = 0;
    }
    World world;
};

TEST_F(DestructionTest, RefReadsLiveUntilTheEndOfFrameFlushAndEmptyAfter) {
    GameObject* victim = world.CreateGameObject("Victim");
    auto* doomed = victim->AddComponent<Doomed>();
    GameObject* killerObject = world.CreateGameObject("Killer");
    // Created before the Witness on purpose: updates follow creation order, and the Witness has to
    // look after the Destroy call of the same frame.
    auto* killer = killerObject->AddComponent<Killer>();
    killer->victim = victim;
    auto* witness = world.CreateGameObject("Witness")->AddComponent<Witness>();
    witness->watched = victim;
    Ref<GameObject> objectRef = victim;
    Ref<Doomed> componentRef = doomed;
    // The same component held through its base class must read empty just as the exact type does.
    Ref<Component> baseRef = doomed;

    // One step holds the whole sequence: the Killer calls Destroy, the Witness still sees the
    // object, and the flush at the end of the frame removes it.
    world.StepFixed();
    // The witness updates after the killer in the same frame: the object is still there.
    ASSERT_EQ(witness->sawLive.size(), 1u);
    EXPECT_TRUE(witness->sawLive[0]);
    EXPECT_FALSE(objectRef) << "gone after the frame's flush";
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_TRUE(objectRef.IsAssigned()) << "a ref to a destroyed target stays set but reads empty";
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"Victim"}));
    world.StepFixed();
    EXPECT_FALSE(witness->sawLive[1]);
}

TEST_F(DestructionTest, DestroyBetweenFramesIsPendingUntilTheNextFlush) {
    GameObject* go = world.CreateGameObject("A");
    auto* doomed = go->AddComponent<Doomed>();
    // A frame runs first, so the object is in normal use when it is destroyed and not merely new.
    world.StepFixed();
    Ref<GameObject> ref = go;
    world.Destroy(go);
    EXPECT_TRUE(ref) << "still readable while pending";
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_TRUE(doomed->IsDestroyPending());
    // A pending object answers differently by route: a reference still reaches it, while searches
    // by class and by name skip it.
    EXPECT_EQ(world.FindObjectOfType<Doomed>(), nullptr) << "pending objects are not found";
    EXPECT_EQ(world.Find("A"), nullptr);
    // Taken after Destroy, so the comparison covers just the frame in which the object is pending.
    int updatesBefore = g_updates;
    world.StepFixed();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_updates, updatesBefore) << "a pending object no longer updates";
}

// A search by class finds the live components of that class or one derived from it, in creation
// order, and keeps doing so as destroyed ones leave the lists and new ones join.
TEST_F(DestructionTest, SearchByClassFollowsDestructionAndCreation) {
    // `exact` leaves out derived classes and `includeInactive` adds components on inactive
    // objects. The result lists owner names in the order found, so the comparisons check order as
    // well as content.
    auto names = [&](bool exact, bool includeInactive, const ClassInfo& cls = Doomed::StaticClass()) {
        std::vector<std::string> out;
        for (Component* c : world.FindComponentsOfClass(cls, exact, includeInactive))
            out.push_back(c->name());
        return out;
    };
    using Names = std::vector<std::string>;
    world.CreateGameObject("A")->AddComponent<Doomed>();
    GameObject* b = world.CreateGameObject("B");
    b->AddComponent<DoomedKind>();
    GameObject* c = world.CreateGameObject("C");
    c->AddComponent<Doomed>();
    // C is inactive and stands between the others, so the search that includes it must also show
    // it in its place and not at the end.
    c->SetActive(false);
    world.CreateGameObject("D")->AddComponent<Doomed>();
    EXPECT_EQ(names(false, false), (Names{"A", "B", "D"}));
    EXPECT_EQ(names(true, false), (Names{"A", "D"})) << "exact leaves the subclass out";
    EXPECT_EQ(names(false, true), (Names{"A", "B", "C", "D"})) << "with the inactive ones";
    EXPECT_EQ(names(false, false, DoomedKind::StaticClass()), (Names{"B"}));

    world.Destroy(b);
    // Asked with the inactive ones included, to show that pending is a separate state which that
    // flag does not bring back.
    EXPECT_EQ(names(false, true), (Names{"A", "C", "D"})) << "pending is not found";
    world.StepFixed();  // the flush closes the holes
    world.CreateGameObject("E")->AddComponent<DoomedKind>();
    // E goes to the end: the place B left in the list is closed, not handed to the next component.
    EXPECT_EQ(names(false, true), (Names{"A", "C", "D", "E"}));
    EXPECT_EQ(names(false, false, DoomedKind::StaticClass()), (Names{"E"}));
}

TEST_F(DestructionTest, SlotReuseNeverRevivesAnOldRef) {
    GameObject* first = world.CreateGameObject("First");
    Ref<GameObject> oldRef = first;
    // The id is kept by value because `first` cannot be used after the flush.
    ObjectId oldId = first->id();
    world.Destroy(first);
    world.StepFixed();
    // Refill slots until one of the freed indices is taken again.
    GameObject* reuse = nullptr;
    // Which freed slot is handed out next is not assumed, so a few objects are created until one
    // lands on the old index. Components draw on the same indices, so a match on one of them
    // counts as well.
    for (int i = 0; i < 8 && !reuse; ++i) {
        GameObject* go = world.CreateGameObject("New" + std::to_string(i));
        if (go->id().index == oldId.index) reuse = go;
        for (auto& c : go->components())
            if (c->id().index == oldId.index) reuse = go;
    }
    ASSERT_NE(reuse, nullptr) << "the freed slot was never reused, so this test shows nothing";
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(oldRef.get(), nullptr);
    EXPECT_NE(world.Resolve(oldId), static_cast<Object*>(reuse));
    // The index is in use again, yet the old id finds nothing: an id has to tell the earlier
    // occupant of a slot from the later one, not just name the slot.
    EXPECT_EQ(world.Resolve(oldId), nullptr);
}

TEST_F(DestructionTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("K", &parent->transform());
    GameObject* grandchild = world.CreateGameObject("G", &child->transform());
    child->AddComponent<Doomed>();
    grandchild->AddComponent<Doomed>();
    Ref<GameObject> childRef = child, grandchildRef = grandchild;
    Ref<Transform> childTransform = &child->transform();
    world.Destroy(parent);
    world.StepFixed();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(childTransform);
    // P has no Doomed and leaves no entry. K before G shows that a parent's OnDestroy runs before
    // its child's.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"K", "G"}));
    EXPECT_TRUE(world.activeScene().roots.empty());
}

TEST_F(DestructionTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("K", &parent->transform());
    world.CreateGameObject("L", &parent->transform());
    world.Destroy(child);
    world.StepFixed();
    // The remaining child moves up: L was at index 1 and is now at index 0.
    ASSERT_EQ(parent->transform().childCount(), 1);
    EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name, "L");
}

struct DelayCase {
    float delay;
    float timeScale;
    int framesStillLive;  // the object is live after this many frames and gone one frame later
    // GoogleTest finds this by argument lookup and uses it to describe the parameter; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const DelayCase& c, std::ostream* os) {
        *os << "delay " << c.delay << " s at time scale " << c.timeScale;
    }
};

// Joins the fixture, with its world and reset, to the parameter that each instance receives.
class DelayedDestroyTest : public DestructionTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, DestroysOnScaledTimeAtTheDeadline) {
    const DelayCase c = GetParam();
    world.time().timeScale = c.timeScale;
    GameObject* go = world.CreateGameObject("Later");
    Ref<GameObject> ref = go;
    // The delay counts scaled time. At scale 2 a frame of 1/60 s counts as 1/30 s, so 0.1 s takes
    // 3 frames: live after 2, gone after the third.
    world.Destroy(go, c.delay);
    // Until its deadline the object is an ordinary live one; it is not marked as pending when the
    // call is made.
    EXPECT_FALSE(go->IsDestroyPending());
    for (int i = 0; i < c.framesStillLive; ++i) world.StepFixed();
    EXPECT_TRUE(ref) << "still live after " << c.framesStillLive << " frames";
    // Exactly one more frame, so a deadline that is off by one in either direction fails.
    world.StepFixed();
    EXPECT_FALSE(ref) << "gone after " << c.framesStillLive + 1 << " frames";
}

INSTANTIATE_TEST_SUITE_P(Deadlines, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.1f, 1.0f, 5},   // 6 frames of 1/60 s
                                           DelayCase{0.5f, 1.0f, 29},  // 30 frames
                                           DelayCase{0.1f, 0.5f, 11},  // half speed: twice the frames
                                           DelayCase{0.1f, 2.0f, 2}));

TEST_F(DestructionTest, DelayedDestroyWaitsForeverWhileTimeIsStopped) {
    world.time().timeScale = 0;
    GameObject* go = world.CreateGameObject("Later");
    Ref<GameObject> ref = go;
    world.Destroy(go, 0.1f);
    // 60 frames are a full second of steps, ten times the delay, but at scale 0 they add nothing
    // to the scaled clock.
    for (int i = 0; i < 60; ++i) world.StepFixed();
    EXPECT_TRUE(ref);
    world.time().timeScale = 1;
    // The whole delay is still to run: 6 frames of 1/60 s make the 0.1 s.
    for (int i = 0; i < 6; ++i) world.StepFixed();
    EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
    GameObject* go = world.CreateGameObject("Twice");
    Ref<GameObject> ref = go;
    world.Destroy(go, 0.05f);
    // The immediate call wins, and the object goes in the next flush while the delayed request is
    // still waiting for its deadline.
    world.Destroy(go);
    world.StepFixed();
    EXPECT_FALSE(ref);
    GameObject* other = world.CreateGameObject("Other");  // may take the freed slot
    // Ten frames are about 0.17 s, well past the 0.05 s deadline, so the old request has come due
    // by the end.
    for (int i = 0; i < 10; ++i) world.StepFixed();
    EXPECT_TRUE(Ref<GameObject>(other)) << "a stale delayed destroy must not hit a new occupant";
}

TEST_F(DestructionTest, DestroyOfNullOrTwiceIsHarmless) {
    world.Destroy(nullptr);
    GameObject* go = world.CreateGameObject("A");
    go->AddComponent<Doomed>();
    world.Destroy(go);
    // The second call meets an object that is already pending and must not lead to a second
    // OnDestroy.
    world.Destroy(go);
    world.StepFixed();
    EXPECT_EQ(g_destroyed.size(), 1u);
}

TEST_F(DestructionTest, ComponentAndItsObjectDestroyedInOneFrame) {
    GameObject* go = world.CreateGameObject("A");
    auto* doomed = go->AddComponent<Doomed>();
    // The component is asked for directly and again through its object; its OnDestroy must still
    // run only once.
    world.Destroy(doomed);
    world.Destroy(go);
    world.StepFixed();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(world.activeScene().roots.empty());
}

TEST_F(DestructionTest, TheTransformCannotBeDestroyedAlone) {
    GameObject* go = world.CreateGameObject("A");
    Ref<GameObject> ref = go;
    // The request has no effect. transform() returns a reference, so callers have no null to test
    // for and an object must keep its transform as long as it lives.
    world.Destroy(&go->transform());
    world.StepFixed();
    EXPECT_TRUE(ref);
    EXPECT_NE(&go->transform(), nullptr);
}

TEST_F(DestructionTest, ObjectDestroyedFromOnDestroyGoesInTheSameFlush) {
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    b->AddComponent<Doomed>();
    // A has no Doomed, so the one entry expected at the end is B's.
    a->AddComponent<TakesAlong>()->other = b;
    Ref<GameObject> refB = b;
    world.Destroy(a);
    // Only A is pending when the flush begins; B is added while it runs. One step has to take
    // both, so the flush must go on to what OnDestroy calls add and not leave B for the next
    // frame.
    world.StepFixed();
    EXPECT_FALSE(refB);
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace brasslyn
