#pragma once
// Every scene object and component is an Object with a generational id in its world. References
// that outlive a call are Ref<T>: an id, not a pointer, so a destroyed target reads as empty.
#include <cstdint>
#include <string>
#include <type_traits>

namespace brasslyn {

class World;
struct ClassInfo;

struct ObjectId {
    // Index 0 is never used, so a zero id is the empty reference.
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    Object() = default;
    // Copies (used to clone prefabs) get their own identity when the world registers them.
    Object(const Object&) : world_(nullptr), id_() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    World& world() const { return *world_; }
    World* worldPtr() const { return world_; }
    ObjectId id() const { return id_; }
    // True from Destroy() until the end-of-frame flush removes the object.
    bool IsDestroyPending() const { return destroyPending_; }
    // The game object this object is or belongs to (a component's owner), else an empty id. A
    // virtual call where the hot paths (every tween made) would otherwise cast twice.
    virtual ObjectId OwnerObjectId() const { return {}; }

  private:
    friend class World;
    World* world_ = nullptr;
    ObjectId id_;
    bool destroyPending_ = false;
};

template <class T>
class Ref;

namespace detail {
Object* ResolveObject(World* world, ObjectId id);
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            world_ = target->worldPtr();
            id_ = target->id();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = detail::ResolveObject(world_, id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when this ref was set to something, alive or not: a ref to a destroyed target is
    // "set but empty", as an editor field pointing at a deleted object would be.
    bool IsAssigned() const { return static_cast<bool>(id_); }
    ObjectId id() const { return id_; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    World* world_ = nullptr;
    ObjectId id_;
};

}  // namespace brasslyn
