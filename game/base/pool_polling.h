#pragma once
// A pool for components that stay busy while some condition holds (a playing sound). Objects are
// never given back: they turn idle by themselves and the next Get reclaims them, at most once a
// frame. List nodes are recycled, so steady use allocates nothing.
#include <list>

#include "engine/core/world.h"

namespace brasslyn {

template <class T>
class PoolPolling {
  public:
    explicit PoolPolling(T* templ, Transform* parent = nullptr)
        : template_(templ), parent_(parent), world_(templ ? templ->worldPtr() : nullptr) {}
    virtual ~PoolPolling() = default;

    // True while the object is still busy.
    virtual bool IsActive(T* component) = 0;

    T* Get() {
        World* world = world_;  // the template's: without one the pool stays empty
        if (!world) return nullptr;
        if (lastCheckFrame != world->time().frameCount) {
            lastCheckFrame = world->time().frameCount;
            CheckInUse();
        }
        while (!pool.empty() && !pool.front()) pool.pop_front();  // copies destroyed meanwhile
        T* object = nullptr;
        if (!pool.empty()) {
            object = pool.front().get();
            MoveFront(pool, inuse);
        } else {
            if (!template_) return nullptr;
            object = world->Instantiate(*template_, parent_);
            if (!object) return nullptr;
            if (nodePool.empty()) nodePool.emplace_back();
            nodePool.front() = object;
            MoveFront(nodePool, inuse);
        }
        object->gameObject().SetActive(true);
        return object;
    }

    void CheckInUse() {
        for (auto it = inuse.begin(); it != inuse.end();) {
            auto next = std::next(it);
            T* object = it->get();
            if (!object) {
                it->Reset();
                nodePool.splice(nodePool.end(), inuse, it);
            } else if (!IsActive(object)) {
                object->gameObject().SetActive(false);
                pool.splice(pool.end(), inuse, it);
            }
            it = next;
        }
    }

    size_t idleCount() const { return pool.size(); }
    size_t inUseCount() const { return inuse.size(); }

    Ref<T> template_;
    std::list<Ref<T>> pool;      // idle, first in first out
    std::list<Ref<T>> inuse;     // handed out, oldest first
    std::list<Ref<T>> nodePool;  // spare nodes
    int64_t lastCheckFrame = -1;

  private:
    static void MoveFront(std::list<Ref<T>>& from, std::list<Ref<T>>& to) {
        to.splice(to.end(), from, from.begin());
    }
    Transform* parent_;
    World* world_;
};

}  // namespace brasslyn
