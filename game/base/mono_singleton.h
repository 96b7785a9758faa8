#pragma once
// The base of the game's managers: one live instance per class, reached through Instance(). The
// instance created last owns the slot; reaching a manager that does not exist creates a temporary
// one with a warning. The slots live in the running world.
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace brasslyn {

template <class T>
class MonoSingleton : public Component {
  public:
    static const ClassInfo& StaticClass() { return Component::StaticClass(); }

    // The instance in world; callers that have their world pass it.
    static T* Instance(World& world) {
        Ref<Component>& slot = Slot(world);
        if (Component* live = slot.get()) return static_cast<T*>(live);
        slot = world.FindObjectOfType<T>();
        if (!slot) {
            const std::string& name = T::StaticClass().name;
            Debug::LogWarning("No instance of {}, a temporary one is created.", name);
            GameObject* go = world.CreateGameObject("Temp Instance of " + name);
            slot = go->AddComponent<T>();
            if (!slot) {
                Debug::LogError("Problem during the creation of {}", name);
                return nullptr;
            }
        }
        T* instance = static_cast<T*>(slot.get());
        instance->Initiate();
        return instance;
    }

    // The live instance, or nullptr: never makes one (for work that only helps, such as filling a
    // pool ahead).
    static T* IfAny(World& world) {
        Ref<Component>& slot = Slot(world);
        if (!slot) slot = world.FindObjectOfType<T>();
        return static_cast<T*>(slot.get());
    }

    virtual void Initiate() {}

    void Awake() override {
        Slot(world()) = static_cast<T*>(this);
        Initiate();
    }

    void OnApplicationQuit() override { Slot(world()).Reset(); }

  private:
    struct Slots {
        Ref<Component> slot;
    };
    static Ref<Component>& Slot(World& world) { return world.Service<Slots>().slot; }
};

// The service components' form: a static instance where the first one created wins, a later copy
// destroys its own object, and the survivor is kept across scene loads.
template <class T>
class ServiceSingleton : public Component {
  public:
    static const ClassInfo& StaticClass() { return Component::StaticClass(); }

    static T* instance(World& world) { return static_cast<T*>(Slot(world).get()); }

    void Awake() override {
        Ref<Component>& slot = Slot(world());
        if (slot && slot.get() != this) {
            world().Destroy(&gameObject());
            return;
        }
        slot = static_cast<T*>(this);
        world().DontDestroyOnLoad(&gameObject());
        OnFirstAwake();
    }

  protected:
    // Awake of the instance that won the slot.
    virtual void OnFirstAwake() {}

  private:
    struct Slots {
        Ref<Component> slot;
    };
    static Ref<Component>& Slot(World& world) { return world.Service<Slots>().slot; }
};

}  // namespace brasslyn
