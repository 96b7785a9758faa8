#pragma once
// The base of every behaviour. The world calls the handlers in this order: Awake when the component
// is created on an active object (or when its object first becomes active), OnEnable, Start before
// its first Update, Update and LateUpdate every frame while active and enabled, OnDisable, and
// OnDestroy. OnApplicationPause and OnApplicationQuit reach every live component.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace brasslyn {

class GameObject;
class Poolable;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other)
        : Object(other), enabled_(other.enabled_), updateOnlyOn_(other.updateOnlyOn_) {}
    ~Component() override = default;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& Class() const { return StaticClass(); }
    // The class's Reflect list, base classes first (BRASSLYN_CLASS writes it).
    virtual void VisitFields(FieldVisitor&) {}
    void ReadFields(JsonReader& r);
    void WriteFields(JsonWriter& w);
    void VisitRefs(RefVisitor& v);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    ObjectId OwnerObjectId() const override;
    // The pool's hooks (engine/pool/spawn_pool.h) when this component has them: a component that
    // implements Poolable answers itself. A virtual call, where the pool would otherwise cast every
    // component of every copy it hands out or takes back.
    virtual Poolable* AsPoolable() { return nullptr; }
    // Sizes the storage the component fills while it works (a buffer Awake would make), on a copy
    // a pool makes ahead of need: its first use then allocates nothing. Runs no handler.
    virtual void ReserveStorage() {}
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Sets the flag without running any handler: for loaders, before the handlers first run.
    void SetEnabledFlagOnly(bool enabled) { enabled_ = enabled; }

    // An idle component takes itself out of the Update and LateUpdate passes until it has work
    // again, so that it costs the frame nothing: resuming (or being activated, enabled or
    // started) puts it back.
    void PauseFrameUpdates();
    void ResumeFrameUpdates();
    // A component whose Update only answers the player (a touch, the back key...) is called only
    // in frames with one of these FrameActivity bits (engine/core/frame_activity.h); 0, the default, is
    // every frame. LateUpdate is not affected.
    void UpdateOnlyOn(uint8_t inputActivity);

    // Runs the routine at once up to its first wait; it then resumes after Update in the frames its
    // waits fall due, and ends when this component is destroyed or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

  private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool startCalled_ = false;
    // Which of the frame's passes visit it, from its class's handlers: the Start pass takes every
    // component with any of Start, Update or LateUpdate (Update waits for Start), and
    // inStartQueue_ says it waits in the world's Start queue.
    bool needsStart_ = false;
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool inStartQueue_ = false;
    uint8_t updateOnlyOn_ = 0;
    size_t liveIndex_ = 0;    // position in the world's list of live components (creation order)
    size_t updateIndex_ = 0;  // position in the world's Update list, when hasUpdate_
    size_t lateIndex_ = 0;    // position in the world's LateUpdate list, when hasLateUpdate_
};

// Copies the enabled flag and every field of the Reflect list from one component to another of
// the same class: what cloning a template copies.
void CopyReflectedFields(const Component& from, Component& to);

}  // namespace brasslyn
