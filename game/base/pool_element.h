#pragma once
#include "engine/core/component.h"
#include "engine/pool/spawn_pool.h"

namespace brasslyn {

// The base of poolable objects: remembers its pool and can give itself back.
class PoolElement : public Component, public Poolable {
    BRASSLYN_CLASS(PoolElement, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    Ref<SpawnPool> pool;

    Poolable* AsPoolable() override { return this; }
    void OnAssignedPool(SpawnPool& p) override { pool = &p; }
    void OnSpawned() override {}
    void OnDespawned() override {}
    virtual void SetPosition(Vec3 position) { transform().SetPosition(position); }
    virtual void SetRotation(Quat rotation) { transform().SetRotation(rotation); }
    virtual void SetScale(Vec3 scale) { transform().SetLocalScale(scale); }
    virtual void SetEulerAngles(Vec3 degrees) { transform().SetEulerAngles(degrees); }

    void AssignSelf(SpawnPool* p) { pool = p; }
    void DespawnSelf();
    // After delay seconds of real time; at once when delay is 0 or less.
    void DespawnSelf(float delay);

  private:
    Routine IEDespawn(float delay);
};

// A pooled object that gives itself back timeLife seconds after each activation.
class AutoDespawn : public PoolElement {
    BRASSLYN_CLASS(AutoDespawn, PoolElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("timeLife", timeLife);
    }
    float timeLife = 0.2f;
    void OnEnable() override { DespawnSelf(timeLife); }
};

}  // namespace brasslyn
