// The order in which the world calls component handlers: creation, the first frame, activation
// changes, enabling and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {
namespace {

// Steps a World frame by frame and compares the handler calls its components record with an
// expected sequence. Small test components append strings to g_calls, a log the whole file shares;
// the fixture empties it before a test, and Take hands over what has gathered and leaves it empty,
// so an expectation covers the calls since the previous Take. Awake, OnEnable and OnDisable from a
// direct activation or enabling show up in the log at once, while Start, the updates and the
// effects of a destroy need a StepFixed first.
std::vector<std::string> g_calls;

// Records every handler as "<object name>.<handler>".
class LifeRecorder : public Component {
    BRASSLYN_CLASS(LifeRecorder, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  private:
    // The name is read when the handler runs, so a renamed object records under its new name. Two
    // recorders on one object give identical entries, which the destruction test counts on.
    void Note(const char* handler) { g_calls.push_back(name() + "." + handler); }
};
BRASSLYN_REGISTER(LifeRecorder)

// Looks for a LifeRecorder on its own object in Awake and in Start.
class SiblingProbe : public Component {
    BRASSLYN_CLASS(SiblingProbe, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    // Awake runs inside the AddComponent call that creates the probe, so a sibling added on the
    // next line is not there yet. Start waits for a frame and finds it.
    void Awake() override { sawSiblingInAwake = GetComponent<LifeRecorder>() != nullptr; }
    void Start() override { sawSiblingInStart = GetComponent<LifeRecorder>() != nullptr; }
    bool sawSiblingInAwake = false;
    bool sawSiblingInStart = false;
};
BRASSLYN_REGISTER(SiblingProbe)

// In its first Update, makes a new object "Spawned" with a LifeRecorder.
class LifeSpawner : public Component {
    BRASSLYN_CLASS(LifeSpawner, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override {
        // Without this flag a new object would appear in each frame and the second step of the
        // test would record another spawn.
        if (spawned) return;
        spawned = true;
        // The two markers bracket the creating call: handlers that run inside it land between
        // them, later ones after "spawned".
        g_calls.push_back("spawn");
        world().CreateGameObject("Spawned")->AddComponent<LifeRecorder>();
        g_calls.push_back("spawned");
    }
    bool spawned = false;
};
BRASSLYN_REGISTER(LifeSpawner)

// In its Start, activates the objects it was given (made inactive before the frame).
class StartActivator : public Component {
    BRASSLYN_CLASS(StartActivator, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Start() override {
        // Marks the point of the Start pass at which the activations happen, ahead of the Awake
        // and OnEnable calls they cause.
        g_calls.push_back("activate");
        for (GameObject* go : targets) go->SetActive(true);
    }
    // Borrowed pointers: the objects belong to the world and must still be alive when Start runs.
    std::vector<GameObject*> targets;
};
BRASSLYN_REGISTER(StartActivator)

// Handlers reached through a base: a registered subclass that overrides nothing, one that has
// only LateUpdate, and a subclass with no registration of its own (it answers with its base's
// class, which has no frame handler).
class RecorderKind : public LifeRecorder {
    BRASSLYN_CLASS(RecorderKind, LifeRecorder)
  public:
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(RecorderKind)

class LateOnly : public Component {
    BRASSLYN_CLASS(LateOnly, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
};
BRASSLYN_REGISTER(LateOnly)

class Quiet : public Component {
    BRASSLYN_CLASS(Quiet, Component)
  public:
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(Quiet)

class UnregisteredUpdater : public Quiet {
  public:
    void Update() override { g_calls.push_back(name() + ".Update"); }
};

// Takes itself out of the frame's passes after each Update.
class Napper : public Component {
    BRASSLYN_CLASS(Napper, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override {
        g_calls.push_back(name() + ".Update");
        // The pause outlasts this frame: no further Update comes until the component is resumed,
        // activated again or enabled again.
        PauseFrameUpdates();
    }
};
BRASSLYN_REGISTER(Napper)

// Answers only touches and the back key: its Update runs only in frames that have one.
class TouchListener : public LifeRecorder {
    BRASSLYN_CLASS(TouchListener, LifeRecorder)
  public:
    // The gate covers Update alone. The Start and LateUpdate inherited from LifeRecorder still run
    // in frames without such input.
    TouchListener() { UpdateOnlyOn(kPointerActivity | kBackActivity); }
    template <class V>
    void Reflect(V&) {}
};
BRASSLYN_REGISTER(TouchListener)

// Enables its target in its Update.
class Enabler : public Component {
    BRASSLYN_CLASS(Enabler, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override {
        // Null until the test sets it, so earlier frames leave the other component alone.
        if (target) target->SetEnabled(true);
    }
    Component* target = nullptr;
};
BRASSLYN_REGISTER(Enabler)

// In its Update, records itself and then pauses or resumes the components it was handed for this
// frame.
class Switcher : public Component {
    BRASSLYN_CLASS(Switcher, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override {
        g_calls.push_back(name() + ".Update");
        // Pauses come before resumes, so a component in both lists would end up resumed.
        for (Component* c : pause) c->PauseFrameUpdates();
        for (Component* c : resume) c->ResumeFrameUpdates();
        // The lists hold for one Update. Left filled, they would pause and resume the same
        // components again in the next frame.
        pause.clear();
        resume.clear();
    }
    std::vector<Component*> pause, resume;
};
BRASSLYN_REGISTER(Switcher)

class LifecycleTest : public ::testing::Test {
  protected:
    // The log is a global and outlives the fixture, so calls left by the test before would
    // otherwise show up in this one.
    void SetUp() override { g_calls.clear(); }
    // The calls recorded since the last Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with an empty vector returns the entries and clears the log in one step.
        out.swap(g_calls);
        return out;
    }
    GameObject* MakeRecorded(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        // The recorder is added once the object has its parent, so under an inactive parent its
        // Awake is held back from the beginning.
        go->AddComponent<LifeRecorder>();
        return go;
    }
    // GoogleTest builds a new fixture for each test, so creation order and the frame count start
    // afresh.
    World world;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdate) {
    MakeRecorded("A");
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
    world.StepFixed();
    // Start is owed from creation and is paid at the beginning of the first frame, ahead of that
    // frame's own Update.
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, StartSeesSiblingsAddedAfterAwake) {
    GameObject* go = world.CreateGameObject("A");
    // The probe has to come before the recorder: its Awake runs in this call, while the object has
    // no LifeRecorder.
    auto* probe = go->AddComponent<SiblingProbe>();
    go->AddComponent<LifeRecorder>();
    EXPECT_FALSE(probe->sawSiblingInAwake);
    world.StepFixed();
    EXPECT_TRUE(probe->sawSiblingInStart);
}

TEST_F(LifecycleTest, StartsAllRunBeforeAnyUpdateInCreationOrder) {
    // The names are out of alphabetical order, so a walk sorted by name would fail here.
    MakeRecorded("B");
    MakeRecorded("A");
    MakeRecorded("C");
    Take();
    world.StepFixed();
    // Three whole passes, one after the other: no object updates until the last Start is done, and
    // no LateUpdate comes before the last Update.
    EXPECT_EQ(Take(), (Calls{"B.Start", "A.Start", "C.Start", "B.Update", "A.Update", "C.Update",
                             "B.LateUpdate", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdateOrderStaysCreationOrderAfterADestroy) {
    MakeRecorded("B");
    GameObject* a = MakeRecorded("A");
    MakeRecorded("C");
    world.StepFixed();
    // A is taken from the middle of the creation order. Filling its gap with the last element
    // would put C in the wrong place once more objects join.
    world.Destroy(a);
    // The destroy is deferred, so this step is what removes A; D is made afterwards and has to
    // join at the end.
    world.StepFixed();
    MakeRecorded("D");
    Take();
    world.StepFixed();
    // D's Start comes first because the Start pass precedes the updates, yet D updates last,
    // behind the older B and C.
    EXPECT_EQ(Take(), (Calls{"D.Start", "B.Update", "C.Update", "D.Update", "B.LateUpdate", "C.LateUpdate",
                             "D.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    world.CreateGameObject("Spawner")->AddComponent<LifeSpawner>();
    world.StepFixed();
    // Awake and OnEnable run inside the creating call; nothing else runs this frame.
    EXPECT_EQ(Take(), (Calls{"spawn", "Spawned.Awake", "Spawned.OnEnable", "spawned"}));
    world.StepFixed();
    // The spawner still updates in this frame, but its flag is set and it records nothing.
    EXPECT_EQ(Take(), (Calls{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

// The Start pass walks in creation order: what a Start activates further on starts in the same
// pass; what it activates behind it starts next frame.
TEST_F(LifecycleTest, ActivatedDuringTheStartPassStartsWhereTheWalkReachesIt) {
    auto makeInactive = [&](const std::string& name) {
        GameObject* go = world.CreateGameObject(name);
        // Deactivated before the recorder is added, so that adding it runs no Awake. The other way
        // round, Awake, OnEnable and OnDisable would already be in the log.
        go->SetActive(false);
        go->AddComponent<LifeRecorder>();
        return go;
    };
    GameObject* early = makeInactive("Early");
    auto* activator = world.CreateGameObject("Activator")->AddComponent<StartActivator>();
    GameObject* late = makeInactive("Late");
    // Creation order is Early, Activator, Late, which puts one target on either side of the walk's
    // position when the activator starts.
    activator->targets = {early, late};
    EXPECT_TRUE(Take().empty());
    world.StepFixed();
    // Awake and OnEnable run inside SetActive for both targets, wherever they stand. Early is
    // active from then on but has not started, so it gets no Update or LateUpdate in this frame
    // either: a component never updates before its Start.
    EXPECT_EQ(Take(), (Calls{"activate", "Early.Awake", "Early.OnEnable", "Late.Awake", "Late.OnEnable",
                             "Late.Start", "Late.Update", "Late.LateUpdate"}))
        << "Early was made before the activator: the walk has passed it";
    world.StepFixed();
    // Early's Start was merely put off. Once started, it updates ahead of Late, as its earlier
    // creation demands.
    EXPECT_EQ(Take(),
              (Calls{"Early.Start", "Early.Update", "Late.Update", "Early.LateUpdate", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlersReachedThroughABaseOrAnUnregisteredSubclassRun) {
    world.CreateGameObject("Kind")->AddComponent<RecorderKind>();
    world.CreateGameObject("Late")->AddComponent<LateOnly>();
    world.CreateGameObject("Quiet")->AddComponent<Quiet>();
    GameObject* plain = world.CreateGameObject("Plain");
    // A class without a registration is built here with new and handed to the world. Adopting and
    // activating are two calls, where AddComponent does the whole job in one.
    world.ActivateComponent(*world.AdoptComponent(*plain, new UnregisteredUpdater()));
    Take();
    world.StepFixed();
    // Quiet and UnregisteredUpdater answer with the same class, yet Plain updates and Quiet leaves
    // no entry. Whether a component belongs in a pass therefore cannot be settled from its
    // registered class alone; a shortcut that did so would lose Plain.Update.
    EXPECT_EQ(Take(),
              (Calls{"Kind.Start", "Kind.Update", "Plain.Update", "Kind.LateUpdate", "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsOnDisableThenOnDestroyAtTheEndOfTheFrame) {
    GameObject* parent = MakeRecorded("P");
    // A second recorder on the same object, so P's handlers are expected twice, side by side.
    parent->AddComponent<LifeRecorder>();
    MakeRecorded("K", &parent->transform());
    world.StepFixed();
    Take();
    // Destroying the parent takes the child K along, though K is not named here.
    world.Destroy(parent);
    EXPECT_TRUE(Take().empty()) << "destruction is deferred";
    world.StepFixed();
    // Pending objects no longer update; every OnDisable comes before any OnDestroy, parent first.
    EXPECT_EQ(Take(), (Calls{"P.OnDisable", "P.OnDisable", "K.OnDisable", "P.OnDestroy", "P.OnDestroy",
                             "K.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    GameObject* go = world.CreateGameObject("A");
    auto* rec = go->AddComponent<LifeRecorder>();
    auto* probe = go->AddComponent<SiblingProbe>();
    world.StepFixed();
    Take();
    world.Destroy(rec);
    world.StepFixed();
    // No Update or LateUpdate appears: a component waiting for destruction is already out of the
    // passes in the frame that removes it.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<LifeRecorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<SiblingProbe>(), probe);
}

TEST_F(LifecycleTest, NoAwakeUnderAnInactiveParentUntilItIsActivated) {
    GameObject* parent = world.CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = MakeRecorded("K", &parent->transform());
    EXPECT_TRUE(Take().empty());
    world.StepFixed();
    world.StepFixed();
    EXPECT_TRUE(Take().empty()) << "an inactive object gets no Awake, Start or Update";
    // The child's own flag is still on; it counts as inactive because of its parent.
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // The held-back Awake runs inside the parent's SetActive, not in the next frame.
    EXPECT_EQ(Take(), (Calls{"K.Awake", "K.OnEnable"}));
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"K.Start", "K.Update", "K.LateUpdate"}));

    parent->SetActive(false);
    // Deactivation reaches the child at once as well, with no step between.
    EXPECT_EQ(Take(), (Calls{"K.OnDisable"}));
    world.StepFixed();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"K.OnEnable"})) << "reactivation runs OnEnable, not Awake";
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"K.Update", "K.LateUpdate"})) << "Start runs once";
}

TEST_F(LifecycleTest, ActivatingAParentLeavesAChildThatIsInactiveItself) {
    GameObject* parent = MakeRecorded("P");
    GameObject* child = MakeRecorded("K", &parent->transform());
    GameObject* grandchild = MakeRecorded("G", &child->transform());
    // The child is switched off by itself first, then the parent, so the child is off for two
    // separate reasons and lifting one must not wake it.
    child->SetActive(false);
    parent->SetActive(false);
    Take();
    parent->SetActive(true);
    // K stays off through its own flag, and G with it, although G's own flag is on.
    EXPECT_EQ(Take(), (Calls{"P.OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    child->SetActive(true);
    // With the parent active again, switching K on reaches down to G, parent before child.
    EXPECT_EQ(Take(), (Calls{"K.OnEnable", "G.OnEnable"}));
}

TEST_F(LifecycleTest, SetActiveTwiceRunsHandlersOnce) {
    GameObject* go = MakeRecorded("A");
    Take();
    go->SetActive(false);
    go->SetActive(false);
    go->SetActive(true);
    go->SetActive(true);
    // Four calls but two changes: setting the state an object already has runs no handler.
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndRunsItsEnableHandlers) {
    GameObject* go = world.CreateGameObject("A");
    auto* rec = go->AddComponent<LifeRecorder>();
    world.StepFixed();
    Take();
    rec->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable"}));
    // The object is still active; the component's own flag alone makes this false.
    EXPECT_FALSE(rec->IsActiveAndEnabled());
    world.StepFixed();
    EXPECT_TRUE(Take().empty());
    rec->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"}));
    world.StepFixed();
    // Start is not repeated: it ran in the first frame and switching off and on does not make it
    // due again.
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    GameObject* go = world.CreateGameObject("A");
    auto* rec = go->AddComponent<LifeRecorder>();
    // The component has had its Awake but not its Start, which stays owed while it is disabled.
    rec->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    world.StepFixed();
    EXPECT_TRUE(Take().empty()) << "a disabled component does not start";
    rec->SetEnabled(true);
    world.StepFixed();
    // OnEnable comes from the SetEnabled call, the other three from the step after it.
    EXPECT_EQ(Take(), (Calls{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, EnablingAComponentOnAnInactiveObjectRunsNothing) {
    GameObject* go = world.CreateGameObject("A");
    go->SetActive(false);
    auto* rec = go->AddComponent<LifeRecorder>();
    // The flag changes without a handler, because the object is inactive and the component has not
    // had its Awake.
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateRunsCreationHandlersOnTheCopy) {
    GameObject* original = MakeRecorded("A");
    MakeRecorded("K", &original->transform());
    Take();
    GameObject* copy = world.Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    // The copies keep the names A and K, so the Take above is needed to tell their calls from
    // those of the originals. Each object gets Awake and OnEnable together before its child's
    // turn.
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "K.Awake", "K.OnEnable"}));
    EXPECT_EQ(copy->transform().childCount(), 1);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveActiveComponentsOnly) {
    MakeRecorded("A");
    // Its creation calls and its OnDisable are dropped by the Take below. What matters is that it
    // stays silent when the messages go out.
    MakeRecorded("Off")->SetActive(false);
    world.StepFixed();
    Take();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    // The messages are delivered inside the sending calls; no step runs between them and this
    // check.
    EXPECT_EQ(Take(),
              (Calls{"A.OnApplicationPause(true)", "A.OnApplicationPause(false)", "A.OnApplicationQuit"}));
    EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace brasslyn

namespace brasslyn {
namespace {

TEST_F(LifecycleTest, APausedComponentIsSkippedUntilResumedOrActivatedAgain) {
    GameObject* go = world.CreateGameObject("A");
    auto* napper = go->AddComponent<Napper>();
    world.StepFixed();
    world.StepFixed();
    // Two steps but one entry: the first Update pauses the component and the second frame skips
    // it.
    EXPECT_EQ(Take(), (Calls{"A.Update"})) << "paused after its first Update";
    napper->ResumeFrameUpdates();
    world.StepFixed();
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"A.Update"})) << "resumed for one Update";
    // Off and on again between two steps. No frame sees the object inactive, yet the pause is
    // lifted.
    go->SetActive(false);
    go->SetActive(true);
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"A.Update"})) << "activation resumes it";
    napper->SetEnabled(false);
    napper->SetEnabled(true);
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"A.Update"})) << "enabling resumes it";
    // The frame lists change while it sleeps (another component joins): resuming it still counts.
    world.CreateGameObject("Later")->AddComponent<Napper>();
    world.StepFixed();
    world.StepFixed();
    // Later goes to sleep after its own first Update, and its arrival has not woken A.
    EXPECT_EQ(Take(), (Calls{"Later.Update"}));
    napper->ResumeFrameUpdates();
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"A.Update"})) << "resumed after the lists changed";
}

// A pass runs in creation order however its components pause and resume one another: one resumed
// by an earlier one runs in that pass, one resumed by a later one from the next frame, and one
// paused before its turn not at all. It holds also once a destroy has compacted the lists.
TEST_F(LifecycleTest, PausesAndResumesInAPassKeepCreationOrder) {
    // Creation order is First, Doomed, Hub, Second, Third. The hub thus has one napper before it
    // and one after it, and a component behind it that it can pause before its turn.
    auto* first = world.CreateGameObject("First")->AddComponent<Napper>();
    GameObject* doomed = world.CreateGameObject("Doomed");
    doomed->AddComponent<LifeRecorder>();
    auto* hub = world.CreateGameObject("Hub")->AddComponent<Switcher>();
    auto* second = world.CreateGameObject("Second")->AddComponent<Napper>();
    // A Switcher with empty lists: it records its Update and, unlike a Napper, does not pause
    // itself.
    auto* third = world.CreateGameObject("Third")->AddComponent<Switcher>();
    world.StepFixed();
    Take();
    world.StepFixed();
    Take();  // the nappers sleep now
    for (bool compacted : {false, true}) {
        SCOPED_TRACE(compacted ? "after a compaction" : "before any compaction");
        // First's turn has passed when the hub updates, Second's is still to come. So Second runs
        // in this pass and First waits for the next frame.
        hub->resume = {first, second};
        world.StepFixed();
        Calls expected = compacted ? Calls{"Hub.Update", "Second.Update", "Third.Update"}
                                   : Calls{"Doomed.Update", "Hub.Update", "Second.Update", "Third.Update",
                                           "Doomed.LateUpdate"};
        EXPECT_EQ(Take(), expected) << "the one after the hub runs in this pass, the one before it next";
        // First, resumed in the frame before, runs now. Second has paused itself again, and Third
        // is stopped before the walk gets to it.
        hub->pause = {third};
        world.StepFixed();
        expected = compacted ? Calls{"First.Update", "Hub.Update"}
                             : Calls{"First.Update", "Doomed.Update", "Hub.Update", "Doomed.LateUpdate"};
        EXPECT_EQ(Take(), expected) << "paused before its turn";
        // Puts the starting state back for the second round: both nappers asleep, Third awake.
        third->ResumeFrameUpdates();
        world.StepFixed();
        Take();
        if (!compacted) {
            // Removing Doomed from between First and Hub shifts the positions of those behind it.
            // The second round then repeats the same steps on the shortened lists.
            world.Destroy(doomed);
            world.StepFixed();
            Take();
        }
    }
}

TEST_F(LifecycleTest, SkippedWhileOffAndEnabledByAnEarlierUpdateItRunsInThatPass) {
    auto* enabler = world.CreateGameObject("E")->AddComponent<Enabler>();
    auto* rec = MakeRecorded("B")->GetComponent<LifeRecorder>();
    world.StepFixed();
    rec->SetEnabled(false);
    world.StepFixed();  // the pass finds B off
    Take();
    // Set only now, so that one pass has already skipped B while it was off.
    enabler->target = rec;
    world.StepFixed();
    // B's OnEnable runs inside the enabler's Update. The enabler was created first, so B's turn in
    // the same pass is still ahead.
    EXPECT_EQ(Take(), (Calls{"B.OnEnable", "B.Update", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdateOnlyOnRunsInFramesWithThatInputAndLateUpdateEveryFrame) {
    GameObject* go = world.CreateGameObject("T");
    auto* listener = go->AddComponent<TouchListener>();
    world.StepFixed();
    Take();
    Input& input = world.input();
    // Each row: what is fed before the frame, and whether Update runs in it.
    struct Row {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*feed)(Input&);
        bool updates;
    } rows[] = {
        {"nothing", [](Input&) {}, false},
        {"pointer down",
         [](Input& in) {
             in.QueuePointerDown({10, 10});
         },
         true},
        {"pointer held", [](Input&) {}, true},
        {"pointer up",
         [](Input& in) {
             in.QueuePointerUp({10, 10});
         },
         true},
        {"after the release", [](Input&) {}, false},
        {"back key", [](Input& in) { in.QueueBack(); }, true},
        {"after the back key", [](Input&) {}, false},
        {"a new screen size (not asked for)", [](Input& in) { in.SetScreenSize(800, 600); }, false},
    };
    for (const Row& row : rows) {
        // Input is fed before the step, which is the frame expected to react to it.
        row.feed(input);
        world.StepFixed();
        Calls expected = row.updates ? Calls{"T.Update", "T.LateUpdate"} : Calls{"T.LateUpdate"};
        EXPECT_EQ(Take(), expected) << row.what;
    }

    GameObject* copy = world.Instantiate(*go);
    // Instantiate keeps the name T, and the calls of the two could not be told apart without a new
    // one.
    copy->name = "C";
    Take();  // its Awake and OnEnable
    world.StepFixed();
    // Start is not gated: C starts in a frame without input, though its Update is held back.
    EXPECT_EQ(Take(), (Calls{"C.Start", "T.LateUpdate", "C.LateUpdate"})) << "a copy keeps the gate";

    // Replaces the mask given in the constructor instead of adding to it, and changes this
    // component alone.
    listener->UpdateOnlyOn(kViewActivity);
    input.SetScreenSize(800, 600);  // the same size: no change
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"T.LateUpdate", "C.LateUpdate"}));
    input.SetScreenSize(1024, 768);
    world.StepFixed();
    // C keeps its own gate on pointer and back key, so the new size does not make it update.
    EXPECT_EQ(Take(), (Calls{"T.Update", "T.LateUpdate", "C.LateUpdate"})) << "the size changed";

    listener->UpdateOnlyOn(0);
    world.StepFixed();
    EXPECT_EQ(Take(), (Calls{"T.Update", "T.LateUpdate", "C.LateUpdate"})) << "0: every frame";
}

}  // namespace
}  // namespace brasslyn
