// Scene loads by build index and by name, objects kept across loads, and background loads whose
// activation is held back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace brasslyn {
namespace {

// Each ScenePiece in the program writes to this one log, because the scene loader builds
// components from JSON and gives a test no chance to hand them a recorder. It outlives a single
// test, so the fixture's constructor empties it.
std::vector<std::string> g_sceneCalls;

// Records its lifecycle calls as "object.Callback", so one vector comparison checks both which
// calls came and their order across objects. Update only counts, because an entry per frame would
// bury the order the tests compare.
class ScenePiece : public Component {
    BRASSLYN_CLASS(ScenePiece, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        // The key has to match the one Piece() writes under "fields". That is how the 1 in the
        // start scene reaches StartThing's value.
        v("value", value);
    }
    void Awake() override { g_sceneCalls.push_back(name() + ".Awake"); }
    void OnEnable() override { g_sceneCalls.push_back(name() + ".OnEnable"); }
    void Start() override { g_sceneCalls.push_back(name() + ".Start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { g_sceneCalls.push_back(name() + ".OnDestroy"); }
    int value = 0;
    int updates = 0;
};
BRASSLYN_REGISTER(ScenePiece)

// Destroys another object from its OnDestroy, as a manager cleaning up its helpers does.
class SceneCleaner : public Component {
    BRASSLYN_CLASS(SceneCleaner, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        // The document gives this field as an object name, "Helper", and loading turns it into a
        // reference to that object.
        v("helper", helper);
    }
    void OnDestroy() override {
        // A Ref whose object has been destroyed tests false, so the call is skipped if the helper
        // went first.
        if (helper) world().Destroy(helper.get());
    }
    Ref<GameObject> helper;
};
BRASSLYN_REGISTER(SceneCleaner)

nlohmann::json Piece(const std::string& name, int value) {
    // The extra brace level around the component makes "components" an array holding one object.
    // Piece("MenuThing", 2) gives {"name": "MenuThing", "components": [{"class": "ScenePiece",
    // "fields": {"value": 2}}]}.
    return {{"name", name}, {"components", {{{"class", "ScenePiece"}, {"fields", {{"value", value}}}}}}};
}

std::shared_ptr<ContentLibrary> ThreeScenes() {
    auto lib = ContentLibrary::Empty();
    lib->AddDocument("scenes/start.json", {{"objects", {Piece("StartThing", 1)}}});
    nlohmann::json disabled = Piece("Disabled", 20);
    // Piece() writes exactly one component, so index 0 is the ScenePiece. This flag switches off
    // the component only, while "active" below switches off the whole object; the two lead to
    // different callbacks after a load.
    disabled["components"][0]["enabled"] = false;
    nlohmann::json sleeping = Piece("Sleeping", 21);
    sleeping["active"] = false;
    lib->AddDocument("scenes/menu.json", {{"objects", {Piece("MenuThing", 2), disabled, sleeping}}});
    // Cleaner comes before Helper in the objects list, so its reference points forward to an
    // object that appears later in the same document.
    nlohmann::json cleaner = {
        {"name", "Cleaner"},
        {"components", {{{"class", "SceneCleaner"}, {"fields", {{"helper", "Helper"}}}}}}};
    lib->AddDocument("scenes/game.json", {{"objects", {cleaner, Piece("GameThing", 3), Piece("Helper", 4)}}});
    // Each entry is index, name and file. Both forms of LoadScene go through this list, so index 7
    // and the name "Nowhere" have no match.
    lib->SetBuildScenes({{0, "Start", "scenes/start.json"},
                         {1, "Menu", "scenes/menu.json"},
                         {2, "Game", "scenes/game.json"}});
    return lib;
}

class SceneLoadTest : public ::testing::Test {
  protected:
    // The world is new for each test but the call log is not, hence the clear. Capture is switched
    // on here, before a test can request a load, so no scene event is missed.
    SceneLoadTest() : world(MakeOptions()) {
        g_sceneCalls.clear();
        world.trace().SetCapture(true);
    }
    // Static because it runs in the constructor's initializer list, before the world member
    // exists.
    static WorldOptions MakeOptions() {
        WorldOptions o;
        o.content = ThreeScenes();
        return o;
    }
    // Inside the tests this hides the free Piece() that builds JSON. It returns null both when the
    // path finds no object and when the object has no ScenePiece, so a null result proves absence
    // only for names known to carry one.
    ScenePiece* Piece(const std::string& path) {
        GameObject* go = world.Find(path);
        return go ? go->GetComponent<ScenePiece>() : nullptr;
    }
    // The scene events captured so far as "index name state".
    std::vector<std::string> SceneEvents() {
        std::vector<std::string> out;
        for (auto& e : world.trace().CapturedOf("scene"))
            out.push_back(std::to_string(e["index"].get<int>()) + " " + e["name"].get<std::string>() + " " +
                          e["state"].get<std::string>());
        return out;
    }
    World world;
};

TEST_F(SceneLoadTest, LoadByIndexReplacesTheSceneAtTheEndOfTheFrame) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    ASSERT_NE(Piece("StartThing"), nullptr);
    EXPECT_EQ(Piece("StartThing")->value, 1);
    // Held as a Ref because it reads empty once the object is destroyed, where a raw pointer would
    // dangle and could not be tested.
    Ref<GameObject> old = world.Find("StartThing");

    world.scenes().LoadScene(1);
    EXPECT_TRUE(old) << "the old scene stays until the frame ends";
    world.StepFixed();
    EXPECT_FALSE(old);
    EXPECT_EQ(world.Find("StartThing"), nullptr);
    ASSERT_NE(Piece("MenuThing"), nullptr);
    EXPECT_EQ(Piece("MenuThing")->value, 2);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
}

TEST_F(SceneLoadTest, LoadByNameFindsTheBuildEntry) {
    world.scenes().LoadScene(std::string("Game"));
    world.StepFixed();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 2);
    EXPECT_EQ(world.scenes().activeSceneName(), "Game");
    EXPECT_NE(Piece("GameThing"), nullptr);
    EXPECT_EQ(world.scenes().sceneCountInBuildSettings(), 3);
}

TEST_F(SceneLoadTest, NewSceneAwakensOnLoadAndStartsNextFrame) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    // The first step brings the scene in at its end, and this second one runs StartThing's Start.
    // Without it that Start would not be out of the way before the log is cleared.
    world.StepFixed();
    g_sceneCalls.clear();
    world.scenes().LoadScene(1);
    world.StepFixed();
    // "Disabled" is awake but not enabled; "Sleeping" is inactive and gets nothing.
    EXPECT_EQ(g_sceneCalls, (std::vector<std::string>{"StartThing.OnDestroy", "MenuThing.Awake",
                                                      "MenuThing.OnEnable", "Disabled.Awake"}));
    g_sceneCalls.clear();
    world.StepFixed();
    EXPECT_EQ(g_sceneCalls, (std::vector<std::string>{"MenuThing.Start"}));
    // Start and the first Update fall in the same frame, so one step after the load already gives
    // a count of 1.
    EXPECT_EQ(Piece("MenuThing")->updates, 1);
    EXPECT_EQ(Piece("Disabled")->updates, 0);
    EXPECT_FALSE(Piece("Disabled")->enabled());
    EXPECT_FALSE(world.Find("Sleeping")->activeSelf());
}

TEST_F(SceneLoadTest, KeptObjectsSurviveLoadsAndKeepRunning) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    GameObject* keeper = world.CreateGameObject("Keeper");
    auto* kept = keeper->AddComponent<ScenePiece>();
    GameObject* keptChild = world.CreateGameObject("KeptChild", &keeper->transform());
    world.DontDestroyOnLoad(keeper);
    Ref<ScenePiece> keptRef = kept;
    Ref<GameObject> childRef = keptChild;
    // The control object: made the same way as Keeper but never passed to DontDestroyOnLoad, so
    // the next load must take it.
    GameObject* dropped = world.CreateGameObject("Dropped");
    Ref<GameObject> droppedRef = dropped;

    world.StepFixed();
    int updates = kept->updates;
    world.scenes().LoadScene(1);
    world.StepFixed();
    world.scenes().LoadScene(2);
    world.StepFixed();
    world.StepFixed();
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef) << "children go with their kept root";
    EXPECT_FALSE(droppedRef);
    // Three steps ran since the count was taken, two of them ending in a scene swap. A kept object
    // misses no Update on a swap frame and gets no extra one.
    EXPECT_EQ(kept->updates, updates + 3);
    EXPECT_EQ(world.Find("Keeper"), keeper);
    EXPECT_EQ(world.Find("Keeper/KeptChild"), keptChild);
    // Kept objects belong to a scene of their own, apart from the active one that a load replaces,
    // yet Find still reaches them by the same path.
    EXPECT_EQ(keeper->scene(), &world.keptScene());
}

TEST_F(SceneLoadTest, KeepingAChildKeepsItsWholeTree) {
    GameObject* root = world.CreateGameObject("Root");
    GameObject* child = world.CreateGameObject("Child", &root->transform());
    // Only the child is named here, but the check is on its root: keeping a child without its
    // parent would break the hierarchy.
    world.DontDestroyOnLoad(child);
    Ref<GameObject> rootRef = root;
    world.scenes().LoadScene(0);
    world.StepFixed();
    EXPECT_TRUE(rootRef);
}

TEST_F(SceneLoadTest, FindAfterALoadReturnsTheNewScenesInstance) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    Ref<ScenePiece> slot = world.FindObjectOfType<ScenePiece>();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->value, 1);
    world.scenes().LoadScene(2);
    world.StepFixed();
    EXPECT_FALSE(slot) << "a slot holding the old scene's instance reads empty";
    ScenePiece* found = world.FindObjectOfType<ScenePiece>();
    ASSERT_NE(found, nullptr);
    // The game scene has two ScenePieces, GameThing with 3 and Helper with 4. The single lookup
    // returns the one listed first, and Cleaner adds nothing to the count because it has no
    // ScenePiece.
    EXPECT_EQ(found->value, 3);
    EXPECT_EQ(world.FindObjectsOfType<ScenePiece>().size(), 2u);
}

TEST_F(SceneLoadTest, HeldBackgroundLoadStopsAtExactlyNineTenthsUntilReleased) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    std::shared_ptr<AsyncOperation> op = world.scenes().LoadSceneAsync(1);
    // This has to be set before the next step, since a load that is not held finishes within one
    // frame.
    op->allowSceneActivation = false;
    for (int i = 0; i < 30; ++i) world.StepFixed();
    // An exact comparison on purpose: progress must be the literal 0.9f while held, not a sum of
    // small steps that lands close to it.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    EXPECT_NE(Piece("StartThing"), nullptr);
    EXPECT_EQ(Piece("MenuThing"), nullptr);

    op->allowSceneActivation = true;
    world.StepFixed();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_NE(Piece("MenuThing"), nullptr);
    EXPECT_EQ(Piece("StartThing"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadNotHeldActivatesByItself) {
    std::shared_ptr<AsyncOperation> op = world.scenes().LoadSceneAsync(std::string("Menu"));
    // With allowSceneActivation left at its default, one step both loads and activates, even
    // though no scene was loaded before.
    world.StepFixed();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
}

TEST_F(SceneLoadTest, SceneEventsReportLoadingAndActive) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"0 Start loading", "0 Start active"}));
    world.trace().ClearCaptured();

    for (int i = 0; i < 3; ++i) world.StepFixed();
    auto op = world.scenes().LoadSceneAsync(2);
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.StepFixed();
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"2 Game loading"}));
    op->allowSceneActivation = true;
    world.StepFixed();
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"2 Game loading", "2 Game active"}));
    auto events = world.trace().CapturedOf("scene");
    // One step for the first load plus three idle ones makes 4. Five held steps bring it to 9, and
    // the release step is frame 10.
    EXPECT_EQ(events[0]["frame"], 4) << "loading is reported when requested";
    EXPECT_EQ(events[1]["frame"], 10) << "active is reported at the release frame's end";
    for (auto& e : events) {
        EXPECT_TRUE(e.contains("t"));
        EXPECT_TRUE(e.contains("rt"));
    }
}

TEST_F(SceneLoadTest, UnknownSceneLogsAnErrorAndKeepsTheScene) {
    world.scenes().LoadScene(0);
    world.StepFixed();
    world.scenes().LoadScene(7);
    world.scenes().LoadScene(std::string("Nowhere"));
    world.StepFixed();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    auto logs = world.trace().CapturedOf("log");
    // The exact count also shows that the successful load logged nothing and that the second bad
    // request did not replace the first one's error.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["level"], "error");
    EXPECT_NE(logs[0]["message"].get<std::string>().find("build index 7"), std::string::npos);
    EXPECT_NE(logs[1]["message"].get<std::string>().find("Nowhere"), std::string::npos);
}

TEST_F(SceneLoadTest, ObjectDestroyedFromOnDestroyDuringUnloadIsHarmless) {
    world.scenes().LoadScene(2);
    world.StepFixed();
    // If the reference had not resolved, Cleaner's OnDestroy would do nothing and the rest of the
    // test would pass without testing anything.
    ASSERT_NE(world.Find("Cleaner")->GetComponent<SceneCleaner>()->helper.get(), nullptr);
    // Helper belongs to the scene being unloaded, so it is destroyed by Cleaner and is also due to
    // go with the scene.
    world.scenes().LoadScene(0);
    world.StepFixed();
    // One more frame runs after the swap, so trouble left behind by the nested destroy has a
    // chance to show.
    world.StepFixed();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(world.Find("Helper"), nullptr);
}

TEST(ContentLibraryTest, AddingADocumentKeepsTheBuildScenesSetInCode) {
    auto lib = ContentLibrary::Empty();
    lib->AddDocument("scenes/a.json", {{"objects", nlohmann::json::array()}});
    lib->SetBuildScenes({{0, "A", "scenes/a.json"}});
    // This second document comes after SetBuildScenes, so the lookups below fail if adding a
    // document rebuilds or clears the scene list.
    lib->AddDocument("prefabs/Thing.json", {{"name", "Thing"}});
    ASSERT_NE(lib->SceneByIndex(0), nullptr);
    EXPECT_EQ(lib->SceneByName("A")->file, "scenes/a.json");
}

}  // namespace
}  // namespace brasslyn
