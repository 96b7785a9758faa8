/*
 * Pins down the two kinds of singleton and the queue that brings work to the main thread. A
 * MonoSingleton keeps its instance in a slot of the world: the newest one takes it, and an empty
 * slot is filled by searching the scene or, failing that, by creating a temporary object. The
 * dispatcher follows the opposite rule, where the first instance stays and later ones destroy
 * themselves. Its tests queue actions from threads, from other actions and from a component's
 * Update, then step the world to see in which frame they run.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/content/content_library.h"
#include "engine/core/register.h"
#include "engine/scene/scene_manager.h"
#include "game/services/main_thread_dispatcher.h"
#include "game/startup/game_manager.h"
#include "tests/game/game_test_world.h"

namespace brasslyn {
namespace {

using testing::MakeGameWorld;

// A manager that counts how often it is set up.
class CountingManager : public MonoSingleton<CountingManager> {
    BRASSLYN_CLASS(CountingManager, MonoSingleton<CountingManager>)
  public:
    template <class V>
    void Reflect(V&) {}
    int initiated = 0;
    void Initiate() override { ++initiated; }
};

// Puts the level in front of the text, so one comparison covers both. It works only on a world
// with capture switched on, as MakeGameWorld does.
std::vector<std::string> Messages(World& world) {
    std::vector<std::string> out;
    for (auto& l : world.trace().CapturedOf("log"))
        out.push_back(l["level"].get<std::string>() + ": " + l["message"].get<std::string>());
    return out;
}

TEST(MonoSingletonTest, AMissingManagerIsCreatedWithAWarning) {
    auto world = MakeGameWorld();
    GameManager* gm = GameManager::Instance(*world);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject().name, "Temp Instance of GameManager");
    // A temporary manager has none of the references that a scene would have given it, so callers
    // must cope with an empty player.
    EXPECT_FALSE(gm->player);
    EXPECT_EQ(Messages(*world),
              std::vector<std::string>{"warning: No instance of GameManager, a temporary one is created."});
    EXPECT_EQ(GameManager::Instance(*world), gm) << "the slot now holds it";
    // Still one message: the second call took the instance from the slot and created nothing.
    EXPECT_EQ(Messages(*world).size(), 1u);
}

TEST(MonoSingletonTest, TheLastCreatedOwnsTheSlotAndInitiateMayRunTwice) {
    auto world = MakeGameWorld();
    auto* first = world->CreateGameObject("A")->AddComponent<CountingManager>();
    // Adding the component to an active object runs its creation call at once, and that call runs
    // Initiate.
    EXPECT_EQ(first->initiated, 1);
    auto* second = world->CreateGameObject("B")->AddComponent<CountingManager>();
    EXPECT_EQ(CountingManager::Instance(*world), second);
    EXPECT_EQ(first->initiated, 1) << "the base never rejects a second instance";

    // Reached before its own creation call: found in the scene and set up, then set up again.
    world->Destroy(&second->gameObject());
    // Destruction takes effect during the step; until then the slot would still hold a live
    // instance.
    world->StepFixed();
    GameObject* c = world->CreateGameObject("C");
    // Keeps the third manager's creation call back. On an active object it would take the slot
    // immediately, and the search for an older instance would not be tested.
    c->SetActive(false);
    auto* third = c->AddComponent<CountingManager>();
    EXPECT_EQ(CountingManager::Instance(*world), first) << "a destroyed instance counts as empty";
    // Once at creation and once more when the search put it back in the slot, so Initiate must
    // tolerate a second run on the same object.
    EXPECT_EQ(first->initiated, 2);
    // Switching the object on runs the delayed creation call, which takes the slot even though a
    // live instance holds it.
    c->SetActive(true);
    EXPECT_EQ(CountingManager::Instance(*world), third);
    EXPECT_EQ(third->initiated, 1);
}

TEST(MonoSingletonTest, AfterASceneChangeTheNewScenesManagerAnswers) {
    auto content = std::make_shared<ContentLibrary>();
    // The JSON library turns a braced list of pairs that start with a string into an object; the
    // extra layer of braces makes the one-element arrays around it.
    nlohmann::json layout = {{"objects", {{{"name", "GM"}, {"components", {{{"class", "GameManager"}}}}}}}};
    content->AddDocument("scenes/a.json", layout);
    content->AddDocument("scenes/b.json", layout);
    content->SetBuildScenes({{0, "A", "scenes/a.json"}, {1, "B", "scenes/b.json"}});
    WorldOptions options;
    options.content = content;
    World world(options);
    world.scenes().LoadScene(0);
    world.StepFixed();
    GameManager* inA = GameManager::Instance(world);
    ASSERT_NE(inA, nullptr);
    world.scenes().LoadScene(1);
    world.StepFixed();
    GameManager* inB = GameManager::Instance(world);
    ASSERT_NE(inB, nullptr);
    // Shows that the answer is neither the manager left over from scene A nor a temporary one.
    EXPECT_EQ(inB->gameObject().scene()->name, "B");
}

TEST(MonoSingletonTest, QuitEmptiesTheSlot) {
    auto world = MakeGameWorld();
    auto* m = world->CreateGameObject("M")->AddComponent<CountingManager>();
    world->SendApplicationQuit();
    world->trace().ClearCaptured();
    EXPECT_EQ(CountingManager::Instance(*world), m) << "found again in the scene";
    // The quit emptied the slot but left the object alive, so the lookup finds it by searching and
    // sets it up a second time.
    EXPECT_EQ(m->initiated, 2);
}

TEST(ServiceSingletonTest, TheFirstWinsAndALaterCopyDestroysItself) {
    auto world = MakeGameWorld();
    auto* first = world->CreateGameObject("D1")->AddComponent<MainThreadDispatcher>();
    GameObject* secondObject = world->CreateGameObject("D2");
    secondObject->AddComponent<MainThreadDispatcher>();
    // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle after
    // the step.
    Ref<GameObject> second = secondObject;
    world->StepFixed();
    EXPECT_FALSE(second);
    EXPECT_EQ(MainThreadDispatcher::instance(*world), first);
    // The surviving dispatcher has been moved to the kept scene, out of the scene it was created
    // in.
    EXPECT_EQ(first->gameObject().scene(), &world->keptScene());
}

TEST(MainThreadDispatcherTest, ActionsFromManyThreadsRunOnTheMainThreadInTheNextFrame) {
    auto world = MakeGameWorld();
    auto* dispatcher = world->CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    world->StepFixed();
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // 8 threads with 50 actions each give the 400 expected below.
            for (int i = 0; i < 50; ++i)
                dispatcher->Enqueue([&] {
                    // A plain int is enough, since the actions run on one thread, after all the
                    // others have been joined. A dispatcher that ran them on the calling thread
                    // would break this as well as the check on the next line.
                    ++ran;
                    allOnMain &= std::this_thread::get_id() == mainThread;
                });
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0) << "nothing runs off the frame";
    world->StepFixed();
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(allOnMain);
}

TEST(MainThreadDispatcherTest, AnActionEnqueuedByAnActionRunsNextFrameAndAsyncReportsErrors) {
    auto world = MakeGameWorld();
    auto* dispatcher = world->CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    world->StepFixed();
    std::vector<int> order;
    dispatcher->Enqueue([&] {
        order.push_back(1);
        // An action added while the queue is being run waits for the next frame, so one that keeps
        // queuing itself cannot hold a frame up for ever.
        dispatcher->Enqueue([&] { order.push_back(2); });
    });
    std::future<void> ok = dispatcher->EnqueueAsync([] {});
    // The exception is kept in the future and thrown again by get(), so it does not disturb the
    // frame or the other actions.
    std::future<void> failed = dispatcher->EnqueueAsync([] { throw std::runtime_error("boom"); });
    world->StepFixed();
    EXPECT_EQ(order, std::vector<int>{1});
    world->StepFixed();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // get() blocks until the action has run, so on the main thread it may be called only after the
    // step that runs it.
    EXPECT_NO_THROW(ok.get());
    EXPECT_THROW(failed.get(), std::runtime_error);
}

// Queues an action on the dispatcher in its Update.
class Enqueuer : public Component {
    BRASSLYN_CLASS(Enqueuer, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Update() override {
        // The exchange empties the action as it hands it over, so it is queued once and not again
        // in each later frame.
        if (dispatcher && action) dispatcher->Enqueue(std::exchange(action, nullptr));
    }
    MainThreadDispatcher* dispatcher = nullptr;
    std::function<void()> action;
};

TEST(MainThreadDispatcherTest, QueuedBeforeItsTurnRunsThisFrameAndAnOffDispatcherCatchesUpWhenOn) {
    auto world = MakeGameWorld();
    // The order of creation matters: this Update has to come before the dispatcher's for the
    // action to run in the same frame.
    auto* enqueuer = world->CreateGameObject("Enqueuer")->AddComponent<Enqueuer>();  // earlier in the pass
    auto* dispatcher = world->CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    enqueuer->dispatcher = dispatcher;
    world->StepFixed();
    int ran = 0;
    enqueuer->action = [&] { ++ran; };
    world->StepFixed();
    EXPECT_EQ(ran, 1) << "queued by an Update before the dispatcher's: run in the same frame";

    dispatcher->SetEnabled(false);
    // Being off stops the dispatcher's Update, not Enqueue, so the action waits in the queue.
    // Joining at once means that the thread has finished queuing before the frames below.
    std::thread([&] { dispatcher->Enqueue([&] { ++ran; }); }).join();
    world->StepFixed();
    world->StepFixed();
    EXPECT_EQ(ran, 1) << "off, it runs nothing";
    dispatcher->SetEnabled(true);
    world->StepFixed();
    EXPECT_EQ(ran, 2) << "the action queued while it was off runs once it is on";
}

}  // namespace
// Stands outside the unnamed namespace but must stay in this source file, as the class is visible
// nowhere else.
BRASSLYN_REGISTER(CountingManager)
BRASSLYN_REGISTER(Enqueuer)
}  // namespace brasslyn
