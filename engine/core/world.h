#pragma once
// The running world: its objects and scenes, the clock, the frame step and the per-world services
// (input, tweens, hit tests, trace, log). Everything the game treats as global lives here, so a
// test builds a fresh world and nothing leaks from one to the next.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/cross_thread_wake.h"
#include "engine/core/frame_list.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace brasslyn {

class ContentLibrary;
class AssetStore;
class SceneManager;
class RoutineScheduler;
class TweenManager;
class Input;
class Physics2D;
struct ContentError;

struct WorldOptions {
    std::shared_ptr<const ContentLibrary> content;  // may be empty for pure code tests
    uint64_t seed = 1;
    bool headless = true;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame or load is running; set by the constructor and by Step.
    static World* Current();
    void MakeCurrent();

    // ---- objects
    // A new active object at the root of the active scene (or under parent).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of original and its children, with references inside the copy pointing at the copy.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& componentOfOriginal, Transform* parent = nullptr) {
        GameObject* copy = Instantiate(componentOfOriginal.gameObject(), parent);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
    // The same copy without running any handler, into scene (the active one when null) or under
    // parent; asTemplate keeps the copy a template.
    GameObject* CloneTree(const GameObject& original, Transform* parent, Scene* scene, bool asTemplate);
    // The root object of a prefab template, loaded on first use ("handguns/Glock"), or nullptr.
    GameObject* Prefab(const std::string& name);
    // Destruction happens at the end of the frame (or after delaySeconds of scaled time).
    void Destroy(Object* object, float delaySeconds = 0);
    void DontDestroyOnLoad(GameObject* object);
    // Inline: tweens, references and the pools resolve ids many times a frame.
    Object* Resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : live_)
            if (c && !c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c);
                    t && (includeInactive || c->gameObject().activeInHierarchy()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : live_)
            if (c && !c->IsDestroyPending())
                if (auto* t = dynamic_cast<T*>(c);
                    t && (includeInactive || c->gameObject().activeInHierarchy()))
                    out.push_back(t);
        return out;
    }
    // Live components whose class is cls (or derives from it when exact is false), in creation order.
    std::vector<Component*> FindComponentsOfClass(const ClassInfo& cls, bool exact,
                                                  bool includeInactive) const;
    // An object by "/"-separated path from a root of the active or kept scene.
    GameObject* Find(std::string_view path) const;

    // ---- scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& keptScene() { return *keptScene_; }
    SceneManager& scenes() { return *sceneManager_; }
    // Replaces the active scene with one built from a layout document (used by the scene manager).
    void ReplaceActiveScene(int buildIndex, const std::string& name, const nlohmann::json* layout,
                            const std::string& file, std::vector<ContentError>* errors = nullptr);

    // ---- the frame
    void Step(int64_t unscaledDeltaMicros);
    void StepFixed() { Step(kFixedStepMicros); }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // ---- services
    Trace& trace() { return trace_; }
    Logger& log() { return log_; }
    const ContentLibrary* content() const { return options_.content.get(); }
    std::shared_ptr<const ContentLibrary> sharedContent() const { return options_.content; }
    AssetStore& assets() { return *assets_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    // Raised from any thread, it gives the frame kOtherThreadActivity (see CrossThreadWake).
    const std::shared_ptr<CrossThreadWake>& crossThreadWake() const { return crossThreadWake_; }
    Physics2D& physics() { return *physics_; }
    const WorldOptions& options() const { return options_; }
    uint64_t NextRandom();  // deterministic per seed
    // Starts the random sequence again, as a world made with this seed starts it.
    void Reseed(uint64_t seed);
    float RandomRange(float min, float max);
    int RandomRange(int minInclusive, int maxExclusive);

    // A per-world instance of any default-constructible type, made on first use (singleton slots,
    // static instance fields, queues).
    // Each type has a fixed place in every world's list (numbered on first use in the process), so
    // a lookup is an index, not a hash of the type's name: the frame asks for services often.
    template <class T>
    T& Service() {
        static const size_t index = NextServiceIndex();
        if (index >= services_.size()) services_.resize(index + 1);
        auto& slot = services_[index];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // ---- used by the loader and the engine internals
    GameObject* NewObject(std::string name, Transform* parent, Scene* scene, bool asTemplate);
    Component* NewComponent(GameObject& owner, const ClassInfo& cls);
    Component* AdoptComponent(GameObject& owner, Component* component);
    // Runs Awake and OnEnable for the components below root that are active, in hierarchy order.
    void RunCreationHandlers(GameObject& root);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void OnActiveChanged(GameObject& object);
    // Whether the frame's passes visit a component (Component::PauseFrameUpdates).
    void SetMayRun(Component& c, bool mayRun);
    // Copies the component's UpdateOnlyOn bits to its Update entry.
    void SetUpdateOnlyOn(Component& c);
    void OnEnabledChanged(Component& c);
    Scene* templateScene() { return templateScene_.get(); }
    // Moves object under newParent (or to its scene's roots), running enable handlers if that
    // changes whether it is active.
    void Reparent(GameObject& object, Transform* newParent);
    void DestroyImmediate(GameObject* object);

  private:
    void RegisterObject(Object* object);
    // Puts a component that has not started into the Start queue (once).
    void QueueStart(Component& c);
    // Takes a component off the frame's lists before it is freed.
    void Unlist(Component& c);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void DestroyTree(GameObject* object, std::vector<GameObject*>& freed);
    void DetachFromParentOrScene(GameObject* object);
    void FreeObject(Object* object);
    void DestroyScene(Scene& scene);

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    WorldOptions options_;
    Time time_;
    Trace trace_;
    Logger log_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // The maps from world space that transforms keep, by slot (Transform::InverseTransformPoint),
    // and the slots free for reuse: once the game has run a while, keeping one allocates nothing.
    friend class Transform;
    std::vector<KeptWorldMap> keptMaps_;
    std::vector<int32_t> freeMaps_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // owning, in no particular order
    // The frame's lists, each in creation order: every live component, and those whose class has
    // an Update or a LateUpdate. A destroyed component leaves a null until the flush compacts.
    std::vector<Component*> live_;
    // The class of each of live_, side by side with it, so a search by class reads this array and
    // only the components that match (nullptr where live_ has a hole).
    std::vector<const ClassInfo*> liveClasses_;
    FrameList updates_;
    FrameList lateUpdates_;
    void MarkMayRun(Component& c) { SetMayRun(c, true); }
    template <void (Component::*Handler)()>
    void RunPass(FrameList& list, uint8_t activity);
    template <void (Component::*Handler)()>
    void RunEntry(FrameList& list, size_t place, uint8_t activity);
    bool listsHaveHoles_ = false;
    // Components that became active and enabled and have not started, by their place in the live
    // list (ids: one may be freed while it waits). The Start pass takes them in creation order.
    struct StartEntry {
        size_t order;
        ObjectId id;
    };
    std::vector<StartEntry> starting_;
    std::vector<StartEntry> startLater_;
    bool inStartPass_ = false;
    std::vector<Transform*> childStack_;  // children being activated, by the nested calls
    static bool StartsLater(const StartEntry& a, const StartEntry& b);
    static bool RunsInFrame(const Component& c);
    // Ids, not pointers: an object queued here may be freed before the flush reaches it (its scene
    // unloaded, or a DestroyImmediate), and then it must simply be skipped.
    std::vector<ObjectId> destroyQueue_;
    struct DelayedDestroy {
        ObjectId id;
        int64_t dueMicros;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::unique_ptr<Scene> activeScene_, keptScene_, templateScene_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::shared_ptr<CrossThreadWake> crossThreadWake_ = std::make_shared<CrossThreadWake>();
    uint8_t frameActivity_ = 0;  // this frame's FrameActivity bits, for the Update pass
    std::unique_ptr<Physics2D> physics_;
    static size_t NextServiceIndex();
    std::vector<std::shared_ptr<void>> services_;  // by the type's place; empty where unused
    std::unordered_map<std::string, Ref<GameObject>> prefabs_;
    uint64_t rngState_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

}  // namespace brasslyn
