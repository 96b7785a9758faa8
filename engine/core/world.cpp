/*
 * Holds a game's objects and components and runs them frame by frame. NewObject and AdoptComponent
 * give each object a slot, whose index and generation form its id, and list the components of
 * non-template objects in creation order; DestroyTree undoes this, and FlushDestroyed closes the
 * holes left in the lists. Step drives a frame: input, time, physics, Start, Update, routines,
 * tweens, LateUpdate, due destroys, then the scene manager. Handlers may create, destroy or
 * reparent objects, so flags are set before the handler they record, and queues hold ids that are
 * resolved again when used. Destroy marks and queues, leaving handlers and freeing to the flush,
 * while DestroyImmediate does both at once.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <unordered_map>

#include "engine/content/asset_store.h"
#include "engine/content/content_library.h"
#include "engine/core/routine_scheduler.h"
#include "engine/input/input.h"
#include "engine/motion/tween_manager.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene_manager.h"

namespace brasslyn {

namespace {
// One per thread: making a world current on one thread leaves the current world of the others as
// it was.
thread_local World* g_current = nullptr;

// Generation in the high half, index in the low: generation 2 and index 5 give 0x0000000200000005.
// Two occupants of one slot therefore have different keys.
uint64_t Key(ObjectId id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// Drops the nulls of a frame list and renumbers the places its components keep.
void Compact(std::vector<Component*>& list, size_t Component::*index) {
    std::erase(list, nullptr);
    // The erase keeps creation order, and each component must learn its new place, as Unlist finds
    // its entry by it.
    for (size_t i = 0; i < list.size(); ++i) list[i]->*index = i;
}
void Compact(FrameList& list, size_t Component::*index) {
    list.DropCleared();
    for (size_t i = 0; i < list.size(); ++i) list[i].component->*index = i;
}
}  // namespace

// Min-heap order of the Start queue: the earliest created on top.
bool World::StartsLater(const StartEntry& a, const StartEntry& b) {
    // The standard heap functions put the greatest element on top, so the comparison is turned
    // round to bring up the smallest order.
    return a.order > b.order;
}

// Component::IsActiveAndEnabled, inline for the frame's passes.
bool World::RunsInFrame(const Component& c) {
    return c.enabled_ && !c.destroyPending_ && c.gameObject_->activeInHierarchy_;
}

Object* detail::ResolveObject(World* world, ObjectId id) {
    return world ? world->Resolve(id) : nullptr;
}

// The counter is shared by all worlds in the process, and its atomic increment gives two threads
// that ask at once different numbers.
size_t World::NextServiceIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

World::World(WorldOptions options)
    : options_(std::move(options)), trace_(time_), rngState_(options_.seed * 0x9E3779B97F4A7C15ull + 1) {
    slots_.push_back({});  // index 0 is the empty reference
    log_.SetTrace(&trace_);
    activeScene_ = std::make_unique<Scene>();
    activeScene_->name = "Untitled";
    keptScene_ = std::make_unique<Scene>();
    keptScene_->name = "DontDestroyOnLoad";
    templateScene_ = std::make_unique<Scene>();
    templateScene_->name = "Templates";
    sceneManager_ = std::make_unique<SceneManager>(*this);
    assets_ = std::make_unique<AssetStore>(*this);
    routines_ = std::make_unique<RoutineScheduler>();
    tweens_ = std::make_unique<TweenManager>(*this);
    input_ = std::make_unique<Input>(*this);
    physics_ = std::make_unique<Physics2D>(*this);
    // Done last, so the parts above are built while the thread's earlier world, if it had one, is
    // still current.
    MakeCurrent();
}

World::~World() {
    World* previous = g_current;
    MakeCurrent();
    // From here on DestroyTree would skip OnDisable and OnDestroy.
    tearingDown_ = true;
    routines_->StopAll();
    tweens_.reset();
    // The lists hold plain pointers to components and are emptied before the objects that own them
    // go.
    live_.clear();
    liveClasses_.clear();
    updates_.clear();
    lateUpdates_.clear();
    starting_.clear();
    // A transform's destructor gives its kept map back to freeMaps_, so the objects must go while
    // this world's members still stand.
    objects_.clear();  // components go with their objects; no handlers run at teardown
    // After the objects: a component's event subscription lets go of its service's event. Each is
    // reset in place, so one that asks for another while it goes does not touch a moving list.
    for (size_t i = services_.size(); i-- > 0;) services_[i].reset();
    services_.clear();
    // The thread gets back the world that was current before; if that was this one, it is left
    // with none.
    g_current = previous == this ? nullptr : previous;
}

// ---------------------------------------------------------------- object store

void World::RegisterObject(Object* object) {
    uint32_t index;
    // The slot freed last is used first. FreeObject has already raised its generation: if {7, 3}
    // was freed, the next object there is {7, 4}, and an id kept from before no longer matches.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    object->world_ = this;
    object->id_ = {index, slots_[index].generation};
}

void World::FreeObject(Object* object) {
    ObjectId id = object->id_;
    // Slot 0 stands for no object and is never freed. With the generation test below, freeing an
    // object twice does nothing the second time and cannot evict the slot's next occupant.
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;  // every Ref to the old occupant now reads empty
    freeSlots_.push_back(id.index);
}

GameObject* World::NewObject(std::string name, Transform* parent, Scene* scene, bool asTemplate) {
    auto owned = std::make_unique<GameObject>();
    GameObject* go = owned.get();
    // The place in objects_, which DestroyTree needs to release the object without a search; it
    // must be kept right whenever objects_ is reordered.
    go->ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    RegisterObject(go);
    go->name = std::move(name);
    // A template parent or the template scene makes the object a template even when the caller did
    // not ask for one, so no live object hangs below a template made here.
    go->isTemplate_ =
        asTemplate || (parent && parent->gameObject().isTemplate_) || scene == templateScene_.get();
    auto* t = new Transform();
    // The transform is adopted before any other component, so it is first in the list and the
    // first to get its handlers.
    AdoptComponent(*go, t);
    go->transform_ = t;
    if (parent) {
        // The links are written directly: no handler runs here, and the caller activates the
        // components once the object is complete. A child gets no scene_ of its own; that is kept
        // on roots.
        t->parent_ = parent;
        parent->children_.push_back(t);
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        // A scene that was passed in wins, then the template scene for a template, then the active
        // scene.
        Scene* target = scene ? scene : (go->isTemplate_ ? templateScene_.get() : activeScene_.get());
        go->scene_ = target;
        target->roots.push_back(go);
    }
    return go;
}

Component* World::NewComponent(GameObject& owner, const ClassInfo& cls) {
    if (!cls.createComponent) {
        Debug::LogError("Cannot add a component of class {}", cls.name);
        return nullptr;
    }
    return AdoptComponent(owner, cls.createComponent());
}

// Takes ownership of the component. One on a template gets an id but enters none of the live or
// frame lists, so it is neither run nor found by class.
Component* World::AdoptComponent(GameObject& owner, Component* component) {
    RegisterObject(component);
    component->gameObject_ = &owner;
    owner.components_.emplace_back(component);
    if (!owner.isTemplate_) {
        const ClassInfo& cls = component->Class();
        // A subclass without a registration of its own answers with its base's class: it may
        // have any handler.
        bool known = cls.type && *cls.type == typeid(*component);
        component->hasUpdate_ = !known || cls.hasUpdate;
        component->hasLateUpdate_ = !known || cls.hasLateUpdate;
        // A component with only Update or LateUpdate must pass through the Start queue too, since
        // RunEntry skips any whose startCalled_ is not set.
        component->needsStart_ = !known || cls.hasStart || component->hasUpdate_ || component->hasLateUpdate_;
        // The place in live_ is also the creation order by which the Start pass sorts.
        component->liveIndex_ = live_.size();
        live_.push_back(component);
        // Kept in step with live_, place by place, so that a search by class can pass over
        // components without reading them.
        liveClasses_.push_back(&cls);
        if (component->hasUpdate_)
            component->updateIndex_ = updates_.Add(component, component->updateOnlyOn_);
        if (component->hasLateUpdate_) component->lateIndex_ = lateUpdates_.Add(component, 0);
    }
    return component;
}

// Leaves holes instead of erasing: a handler may destroy objects while a pass walks these lists by
// place, and moved entries would be skipped or run twice. FlushDestroyed closes the holes later.
void World::Unlist(Component& c) {
    if (c.gameObject_->isTemplate_) return;
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveClasses_[c.liveIndex_] = nullptr;
        listsHaveHoles_ = true;
    }
    auto clearEntry = [&](FrameList& list, size_t index) {
        if (list.Holds(index, c)) {
            list.Clear(index);
            listsHaveHoles_ = true;
        }
    };
    if (c.hasUpdate_) clearEntry(updates_, c.updateIndex_);
    if (c.hasLateUpdate_) clearEntry(lateUpdates_, c.lateIndex_);
}

void World::SetMayRun(Component& c, bool mayRun) {
    // Holds confirms that the entry at this place is still the component's own before it is
    // changed.
    if (c.hasUpdate_ && updates_.Holds(c.updateIndex_, c)) updates_.SetMayRun(c.updateIndex_, mayRun);
    if (c.hasLateUpdate_ && lateUpdates_.Holds(c.lateIndex_, c)) lateUpdates_.SetMayRun(c.lateIndex_, mayRun);
}

void World::SetUpdateOnlyOn(Component& c) {
    if (c.hasUpdate_ && updates_.Holds(c.updateIndex_, c))
        updates_.SetOnlyOn(c.updateIndex_, c.updateOnlyOn_);
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    GameObject* go = NewObject(std::move(name), parent, nullptr, false);
    ActivateComponent(go->transform());
    return go;
}

GameObject* World::CloneTree(const GameObject& original, Transform* parent, Scene* scene, bool asTemplate) {
    std::unordered_map<uint64_t, Object*> map;
    // The copies in the order they were made, so that references can be remapped in a second step,
    // once the whole tree exists.
    std::vector<Component*> copies;
    std::function<GameObject*(const GameObject&, Transform*)> clone = [&](const GameObject& src,
                                                                          Transform* dstParent) {
        GameObject* dst = NewObject(src.name, dstParent, dstParent ? nullptr : scene, asTemplate);
        dst->tag = src.tag;
        dst->activeSelf_ = src.activeSelf_;
        // Needed because NewObject took the active state from the parent, before activeSelf_ was
        // copied. No handlers run here.
        dst->RefreshActiveInHierarchy();
        Transform& st = src.transform();
        Transform& dt = dst->transform();
        // Written past the setters: a transform this new has no kept map to drop and no listener
        // to tell.
        dt.localPosition_ = st.localPosition_;
        dt.localRotation_ = st.localRotation_;
        dt.localScale_ = st.localScale_;
        dt.enabled_ = st.enabled_;
        map[Key(src.id())] = dst;
        map[Key(st.id())] = &dt;
        for (auto& c : src.components_) {
            // NewObject has already made the transform, and its values were copied above.
            if (c.get() == src.transform_) continue;
            const ClassInfo& cls = c->Class();
            if (!cls.cloneComponent) {
                Debug::LogError("Cannot copy a component of class {}", cls.name);
                // The copy goes on without this component. It has no entry in the map, so a
                // reference to it resolves to nullptr below.
                continue;
            }
            Component* copy = AdoptComponent(*dst, cls.cloneComponent(*c));
            map[Key(c->id())] = copy;
            copies.push_back(copy);
        }
        for (Transform* child : st.children_) clone(child->gameObject(), &dt);
        return dst;
    };
    GameObject* root = clone(original, parent);
    // Turns an id from the source tree into its counterpart in the copy; an id from outside that
    // tree is answered with nullptr.
    RefVisitor remap([&](ObjectId id) -> Object* {
        auto it = map.find(Key(id));
        return it == map.end() ? nullptr : it->second;
    });
    // Only now, as a component may refer to an object that was copied after it.
    for (Component* c : copies) c->VisitRefs(remap);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    MakeCurrent();
    // The tree is complete, references included, before the first Awake runs, so a handler can
    // reach any part of it.
    GameObject* root = CloneTree(original, parent, nullptr, false);
    RunCreationHandlers(*root);
    return root;
}

GameObject* World::Prefab(const std::string& name) {
    // An entry that reads empty is returned as it is, without building again. A name with no
    // document gets no entry, so it is looked up afresh on the next call.
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second.get();
    const ContentLibrary* lib = content();
    const nlohmann::json* doc = lib ? lib->PrefabDocument(name) : nullptr;
    if (!doc) return nullptr;
    prefabs_[name] = {};  // a prefab that names itself finds nothing instead of looping
    std::vector<ContentError> errors;
    BuildOptions options;
    options.scene = templateScene_.get();
    options.asTemplate = true;
    options.runHandlers = false;
    GameObject* root = BuildPrefabObject(*this, *doc, "prefabs/" + name + ".json", options, errors);
    for (auto& e : errors) Debug::LogError("{}", e.ToString());
    prefabs_[name] = root;
    return root;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isTemplate_) return;
    // The whole tree moves, since only roots belong to a scene. ReplaceActiveScene destroys the
    // roots of the active scene alone and so passes these by.
    GameObject* root = &object->transform().root()->gameObject();
    if (root->scene_ == keptScene_.get()) return;
    if (root->scene_) std::erase(root->scene_->roots, root);
    root->scene_ = keptScene_.get();
    keptScene_->roots.push_back(root);
}

// Looks for no cycle itself: Transform::SetParent refuses one before it calls here.
void World::Reparent(GameObject& object, Transform* newParent) {
    // This and the scene must be read before the detach, which clears the links they come from.
    bool wasActive = object.activeInHierarchy();
    Transform& t = object.transform();
    Scene* scene = object.scene();
    DetachFromParentOrScene(&object);
    t.ForgetWorldToLocal();  // its kept map, and those below, held only under the old parent
    if (newParent) {
        t.parent_ = newParent;
        newParent->children_.push_back(&t);
    } else {
        // An object that becomes a root stays in the scene it was in, and goes to the active scene
        // only if it had none.
        Scene* target = scene ? scene : activeScene_.get();
        object.scene_ = target;
        target->roots.push_back(&object);
    }
    object.RefreshActiveInHierarchy();
    // Handlers run only when the effective state changed: a move between two active parents calls
    // neither OnDisable nor OnEnable.
    if (!object.isTemplate_ && wasActive != object.activeInHierarchy()) OnActiveChanged(object);
}

// Leaves the object in no list at all, so the caller must attach it again or free it.
void World::DetachFromParentOrScene(GameObject* object) {
    Transform& t = object->transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else if (object->scene_) {
        std::erase(object->scene_->roots, object);
        object->scene_ = nullptr;
    }
}

// ---------------------------------------------------------------- handlers

void World::ActivateComponent(Component& c) {
    GameObject& go = *c.gameObject_;
    MarkMayRun(c);
    if (go.isTemplate_ || c.IsDestroyPending() || !go.activeInHierarchy()) return;
    if (!c.awakeCalled_) {
        // Set before the call, so an Awake that causes another activation does not run a second
        // time.
        c.awakeCalled_ = true;
        c.Awake();
    }
    // Everything is tested again because Awake may have disabled, deactivated or destroyed the
    // component. It may also have switched it off and on, in which case OnEnable has already run
    // and enableCalled_ is set.
    if (c.enabled_ && !c.enableCalled_ && !c.IsDestroyPending() && go.activeInHierarchy()) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    // A component still disabled is queued as well: RunStarts drops it without starting it, and
    // enabling it later comes through here and queues it again.
    QueueStart(c);
}

void World::QueueStart(Component& c) {
    // inStartQueue_ keeps a component from being queued twice, however often it is switched on and
    // off before its Start.
    if (!c.needsStart_ || c.startCalled_ || c.inStartQueue_) return;
    c.inStartQueue_ = true;
    starting_.push_back({c.liveIndex_, c.id()});
    // Outside the pass a plain append is enough, since RunStarts builds the heap itself. During
    // the pass the vector already is one and must stay so.
    if (inStartPass_) std::push_heap(starting_.begin(), starting_.end(), StartsLater);
}

void World::DeactivateComponent(Component& c) {
    // Pairs the handlers: OnDisable runs once for each OnEnable, and not at all for a component
    // that was never enabled.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.OnDisable();
}

void World::OnEnabledChanged(Component& c) {
    if (c.gameObject_->isTemplate_) return;
    if (c.enabled_)
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

void World::OnActiveChanged(GameObject& object) {
    bool active = object.activeInHierarchy();
    // By index, as a handler may add a component and so move the list's storage; the added one is
    // visited too, and the flags keep its handlers from running twice.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
            routines_->StopOwnedBy(c.id());  // routines end when their object is deactivated
        }
    }
    // The children as they are now (a handler may reparent), on a stack shared by the nested calls
    // so that activating an object allocates nothing once the stack has grown.
    size_t base = childStack_.size();
    const auto& children = object.transform_->children_;
    childStack_.insert(childStack_.end(), children.begin(), children.end());
    size_t end = childStack_.size();
    // Each entry is read anew from childStack_, which a nested call may have moved in memory. With
    // three children at 0 to 2, the first child's own go on from 3 and are cut off again before
    // place 1 is read. A child that is off by itself is passed over, as its effective state has
    // not changed.
    for (size_t i = base; i < end; ++i)
        if (childStack_[i]->gameObject().activeSelf_) OnActiveChanged(childStack_[i]->gameObject());
    childStack_.resize(base);
}

void World::RunCreationHandlers(GameObject& root) {
    MakeCurrent();
    // An inactive object ends the descent: it and those below get their handlers from
    // OnActiveChanged when it is activated.
    if (root.isTemplate_ || !root.activeInHierarchy()) return;
    // An object's components get Awake and OnEnable before those of its children.
    for (size_t i = 0; i < root.components_.size(); ++i) ActivateComponent(*root.components_[i]);
    size_t base = childStack_.size();
    const auto& children = root.transform_->children_;
    childStack_.insert(childStack_.end(), children.begin(), children.end());
    size_t end = childStack_.size();
    for (size_t i = base; i < end; ++i) RunCreationHandlers(childStack_[i]->gameObject());
    childStack_.resize(base);
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delaySeconds) {
    // An object already marked is ignored, so a second call queues nothing.
    if (!object || object->world_ != this || object->destroyPending_) return;
    if (delaySeconds > 0) {
        // Due in scaled time, so a time scale of 0 holds it back. The object is not marked in the
        // meantime and runs on as usual, and the id simply resolves to nothing if it goes earlier.
        delayedDestroys_.push_back({object->id(), time_.timeMicros + SecondsToMicros(delaySeconds)});
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object); c && c == c->gameObject_->transform_) {
        Debug::LogError("Destroying the transform component is not allowed: destroy the object '{}' instead",
                        c->gameObject_->name);
        return;
    }
    // The whole tree is marked at once, so RunsInFrame turns its components away for the rest of
    // the frame, though their memory stays until the flush.
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        go.destroyPending_ = true;
        for (auto& c : go.components_) c->destroyPending_ = true;
        for (Transform* child : go.transform_->children_) mark(child->gameObject());
    };
    if (auto* go = dynamic_cast<GameObject*>(object))
        mark(*go);
    else
        object->destroyPending_ = true;
    // Only the top object is queued; the flush takes those below along with it.
    destroyQueue_.push_back(object->id());
}

// Handlers run and memory is released before this returns, so the caller's pointers into the tree
// are dead afterwards. The holes in the frame lists wait for the next flush.
void World::DestroyImmediate(GameObject* object) {
    if (!object || object->world_ != this) return;
    std::vector<GameObject*> freed;
    DestroyTree(object, freed);
}

void World::DestroyTree(GameObject* root, std::vector<GameObject*>& freed) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        tree.push_back(go);
        for (Transform* child : go->transform_->children_) collect(&child->gameObject());
    };
    // Parents come before their children in this list, and the handlers below run in that order.
    collect(root);
    for (GameObject* go : tree) {
        go->destroyPending_ = true;
        for (auto& c : go->components_) c->destroyPending_ = true;
    }
    if (!tearingDown_) {
        // Two rounds, so that each OnDisable in the tree comes before the first OnDestroy, and
        // handlers still find the rest of the tree in memory.
        for (GameObject* go : tree)
            for (size_t i = 0; i < go->components_.size(); ++i) DeactivateComponent(*go->components_[i]);
        for (GameObject* go : tree)
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component& c = *go->components_[i];
                routines_->StopOwnedBy(c.id());
                // A component that never woke, as on an object that was never active, gets no
                // OnDestroy.
                if (c.awakeCalled_) c.OnDestroy();
            }
    }
    // Only the root has a link from outside the tree; the links within go with the objects.
    DetachFromParentOrScene(root);
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            // Must come before the release below, as it reads the owning object and the places
            // kept in the component.
            Unlist(*c);
            FreeObject(c.get());
        }
        FreeObject(go);
        freed.push_back(go);
    }
    // Release the objects themselves (swap-remove from the owning list).
    for (GameObject* go : tree) {
        size_t index = go->ownerIndex_;
        if (index >= objects_.size() || objects_[index].get() != go) continue;
        // With ten objects and index 3 to go, the last moves from 9 to 3, has its ownerIndex_ set
        // to 3, and the end is cut off. No other object moves.
        if (index != objects_.size() - 1) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->ownerIndex_ = index;
        }
        objects_.pop_back();
    }
}

void World::FlushDestroyed() {
    // Repeats because OnDisable and OnDestroy may queue more. The swap lets them add to an empty
    // queue while this one is walked.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        std::vector<GameObject*> freed;
        for (ObjectId id : queue) {
            // An object may already be gone with a parent destroyed earlier in this flush.
            Object* object = Resolve(id);
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyTree(go, freed);
                continue;
            }
            auto* c = static_cast<Component*>(object);
            DeactivateComponent(*c);
            routines_->StopOwnedBy(c->id());
            if (c->awakeCalled_) c->OnDestroy();
            Unlist(*c);
            FreeObject(c);
            auto& list = c->gameObject_->components_;
            // This releases the component, so it comes last and c must not be used after it.
            std::erase_if(list, [&](auto& p) { return p.get() == c; });
        }
    }
    // Places change here, so no pass may be walking the lists: Step flushes only after its passes
    // are over.
    if (listsHaveHoles_) {
        // Unlist clears live_ and liveClasses_ at the same place, so dropping the nulls from both
        // keeps them in step.
        std::erase(liveClasses_, nullptr);
        Compact(live_, &Component::liveIndex_);
        Compact(updates_, &Component::updateIndex_);
        Compact(lateUpdates_, &Component::lateIndex_);
        listsHaveHoles_ = false;
    }
}

void World::DestroyScene(Scene& scene) {
    // A copy, since DestroyTree takes each root out of scene.roots as it goes.
    std::vector<GameObject*> roots = scene.roots;
    std::vector<GameObject*> freed;
    for (GameObject* root : roots)
        if (Resolve(root->id_) == root) DestroyTree(root, freed);
    scene.roots.clear();
}

void World::ReplaceActiveScene(int buildIndex, const std::string& name, const nlohmann::json* layout,
                               const std::string& file, std::vector<ContentError>* errors) {
    MakeCurrent();
    // Destroys already queued are finished first. The flush after DestroyScene then takes what its
    // handlers queued and closes the lists before the new objects are added.
    FlushDestroyed();
    DestroyScene(*activeScene_);
    FlushDestroyed();
    activeScene_ = std::make_unique<Scene>();
    activeScene_->buildIndex = buildIndex;
    activeScene_->name = name;
    std::vector<ContentError> local;
    if (!layout) {
        // A missing layout still leaves a new, empty active scene under the given name; only the
        // error tells the caller.
        local.push_back({file, "", "the scene layout is missing"});
    } else {
        BuildOptions options;
        options.scene = activeScene_.get();
        BuildSceneObjects(*this, *layout, file, options, local);
    }
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
}

// ---------------------------------------------------------------- the frame

void World::Step(int64_t unscaledDeltaMicros) {
    MakeCurrent();
    input_->BeginFrame();
    frameActivity_ =
        static_cast<uint8_t>(input_->activity() | (crossThreadWake_->Take() ? kOtherThreadActivity : 0));
    time_.unscaledDeltaMicros = unscaledDeltaMicros;
    // Rounded to the nearest microsecond: 16667 at a time scale of 0.5 is 8333.5, and adding 0.5
    // gives 8334.
    time_.deltaMicros =
        static_cast<int64_t>(static_cast<double>(unscaledDeltaMicros) * time_.timeScale + 0.5);
    time_.unscaledTimeMicros += time_.unscaledDeltaMicros;
    time_.timeMicros += time_.deltaMicros;
    ++time_.frameCount;
    physics_->Step();
    RunStarts();
    RunUpdates();
    routines_->ResumeDue(time_);
    tweens_->Advance(time_);
    RunLateUpdates();
    // Runs after the time has advanced and before the flush, so an object that falls due goes in
    // this frame. The index stays put after an erase, as the next entry has moved into its place.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.timeMicros >= delayedDestroys_[i].dueMicros) {
            Destroy(Resolve(delayedDestroys_[i].id));
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Objects destroyed in this frame are gone before the scene manager runs, and the second flush
    // takes what its work queued.
    FlushDestroyed();
    sceneManager_->Process();
    FlushDestroyed();
}

// The Start pass behaves as a walk over the live list in creation order that starts whatever is
// ready when the walk reaches it: a component made during the pass, or one that becomes ready
// behind the walk, starts in the next frame. The queue holds only those that became active and
// enabled, as a heap on their place in the live list while the pass runs.
void World::RunStarts() {
    if (starting_.empty()) return;
    // Components made during the pass are appended to live_, so their places are at or past this
    // limit.
    size_t limit = live_.size();
    // Places move when a flush compacts the lists, and a waiting component may have been freed.
    size_t kept = 0;
    for (StartEntry& e : starting_)
        if (auto* c = static_cast<Component*>(Resolve(e.id))) starting_[kept++] = {c->liveIndex_, e.id};
    starting_.resize(kept);
    std::make_heap(starting_.begin(), starting_.end(), StartsLater);
    inStartPass_ = true;
    bool walked = false;
    size_t walkedTo = 0;
    while (!starting_.empty()) {
        std::pop_heap(starting_.begin(), starting_.end(), StartsLater);
        StartEntry e = starting_.back();
        starting_.pop_back();
        // Resolved again, as a Start that ran earlier in this pass may have freed it.
        auto* c = static_cast<Component*>(Resolve(e.id));
        if (!c) continue;
        // With a limit of 10 and the walk at 4, a component at 7 starts now, while one at 2 or at
        // 10 waits for the next frame.
        if (c->liveIndex_ >= limit || (walked && c->liveIndex_ <= walkedTo)) {
            // inStartQueue_ stays set, so the waiting component is not queued a second time.
            startLater_.push_back(e);
            continue;
        }
        walked = true;
        walkedTo = c->liveIndex_;
        // Cleared before the tests below, so that a component dropped as not ready can be queued
        // again when it is next activated.
        c->inStartQueue_ = false;
        if (c->startCalled_ || !c->awakeCalled_ || !RunsInFrame(*c)) continue;
        c->startCalled_ = true;
        // RunEntry may have switched its entries off while it was waiting for its Start.
        MarkMayRun(*c);
        c->Start();
    }
    inStartPass_ = false;
    // The queue is empty by now, so the swap makes the deferred entries the next frame's queue and
    // leaves startLater_ empty.
    starting_.swap(startLater_);
}

// The handler is a template argument so each pass calls it directly, as a plain virtual call.
template <void (Component::*Handler)()>
void World::RunEntry(FrameList& list, size_t place, uint8_t activity) {
    const FrameList::Entry& e = list[place];
    if (!e.mayRun) return;
    // Zero means no condition; otherwise one shared bit is enough. An onlyOn of 6 runs on an
    // activity of 4 and not on 1.
    if (e.onlyOn != 0 && (e.onlyOn & activity) == 0) {
        // A wake raised earlier in this pass counts too, as work handed over before a component's
        // turn is done in its turn.
        bool woken = (e.onlyOn & kOtherThreadActivity) != 0 && crossThreadWake_->raised();
        if (!woken) return;
    }
    // Null where the component was destroyed and the list not yet compacted. An entry that cannot
    // run is switched off, so later frames pass it at the first test until it is marked again.
    Component* c = e.component;
    if (c && c->startCalled_ && RunsInFrame(*c))
        (c->*Handler)();  // may add to the list: the entry is not held across the call
    else
        list.SetMayRun(place, false);
}

// A pass behaves as a walk over the whole list in creation order. A frame without input visits
// only the places of the entries that may run without it, read as it goes: a component resumed by
// one before it still runs in its turn, and one paused before its turn does not. Once a wake is
// raised the walk goes on over the full list after the last place it ran, as the woken wait
// outside those places; so does a frame with input, where most entries may run.
template <void (Component::*Handler)()>
void World::RunPass(FrameList& list, uint8_t activity) {
    size_t count = list.size();  // what is created during the pass runs next frame
    size_t from = 0;
    if (activity == 0 && !crossThreadWake_->raised()) {
        for (size_t place = list.NextQuietPlace(0); place < count; place = list.NextQuietPlace(place + 1)) {
            RunEntry<Handler>(list, place, activity);
            if (crossThreadWake_->raised()) {
                // With quiet places 2 and 9 in a list of 12, a wake raised at 2 sends the full
                // walk over 3 to 11. Entries before that have had their turn and are not
                // revisited.
                from = place + 1;
                break;
            }
        }
        if (!crossThreadWake_->raised()) return;
    }
    for (size_t i = from; i < count; ++i) RunEntry<Handler>(list, i, activity);
}

void World::RunUpdates() {
    RunPass<&Component::Update>(updates_, frameActivity_);
}

void World::RunLateUpdates() {
    // LateUpdate entries are added with no activity condition, so the frame's activity has nothing
    // to decide here.
    RunPass<&Component::LateUpdate>(lateUpdates_, 0);
}

void World::SendApplicationPause(bool paused) {
    MakeCurrent();
    // Components made by a handler lie past this count and are not told. One destroyed on the way
    // leaves a null, which the test skips. Disabled components are told too, as only their object
    // must be active.
    size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->awakeCalled_ && !c->IsDestroyPending() && c->gameObject_->activeInHierarchy())
            c->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    MakeCurrent();
    size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->awakeCalled_ && !c->IsDestroyPending() && c->gameObject_->activeInHierarchy())
            c->OnApplicationQuit();
    }
    // Set after the handlers, so they still see the earlier value.
    quitRequested_ = true;
}

// ---------------------------------------------------------------- finding

std::vector<Component*> World::FindComponentsOfClass(const ClassInfo& cls, bool exact,
                                                     bool includeInactive) const {
    std::vector<Component*> out;
    for (size_t i = 0; i < live_.size(); ++i) {
        const ClassInfo* c = liveClasses_[i];
        // A null class marks a hole. The exact match compares addresses, so a subclass without a
        // registration of its own counts as the base class it answers with.
        if (!c || (exact ? c != &cls : !c->IsA(cls))) continue;
        Component* component = live_[i];
        if (component->IsDestroyPending()) continue;
        if (!includeInactive && !component->gameObject_->activeInHierarchy()) continue;
        out.push_back(component);
    }
    return out;
}

GameObject* World::Find(std::string_view path) const {
    std::string p(path);
    // "Belt/Case/Lid" splits into "Belt" and "Case/Lid"; a path without a slash leaves the rest
    // empty. When several roots share the first name, each is tried until one has the rest below
    // it, the active scene's before the kept ones.
    std::string first = p.substr(0, p.find('/'));
    std::string rest = p.size() > first.size() ? p.substr(first.size() + 1) : "";
    for (const Scene* scene : {activeScene_.get(), keptScene_.get()})
        for (GameObject* root : scene->roots)
            if (root->name == first && !root->destroyPending_)
                if (GameObject* go = FindByPath(*root, rest)) return go;
    return nullptr;
}

void World::Reseed(uint64_t seed) {
    options_.seed = seed;
    // The same formula as in the constructor, so reseeding with a world's starting seed replays
    // its sequence from the beginning.
    rngState_ = seed * 0x9E3779B97F4A7C15ull + 1;
}

uint64_t World::NextRandom() {
    // SplitMix64: the state only steps by a fixed odd constant, wrapping at 64 bits, and the
    // shifts and multiplications below scatter it. The state thus takes all 2^64 values before it
    // repeats.
    uint64_t z = (rngState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float World::RandomRange(float min, float max) {
    // The top 53 bits fit a double exactly and give a value from 0 up to but not including 1.
    // Narrowing to float can still round up, so max itself may be returned.
    double unit = static_cast<double>(NextRandom() >> 11) / static_cast<double>(1ull << 53);
    return static_cast<float>(min + (max - min) * unit);
}

int World::RandomRange(int minInclusive, int maxExclusive) {
    // An empty or reversed range draws nothing, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // For 3 to 7 the span is 4: a draw of 10 leaves 2 and gives 5, and 7 is never returned.
    return minInclusive + static_cast<int>(NextRandom() % static_cast<uint64_t>(maxExclusive - minInclusive));
}

}  // namespace brasslyn
