#pragma once
// A pool of reusable copies of templates: spawning reuses an idle copy of the same template or
// makes a new one under the pool's object; giving back hides it again. Components that want to
// know implement Poolable and answer it from Component::AsPoolable.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace brasslyn {

class SpawnPool;

class Poolable {
  public:
    virtual ~Poolable() = default;
    // Before the copy is activated: which pool it belongs to.
    virtual void OnAssignedPool(SpawnPool&) {}
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

struct SpawnPlacement {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    Transform* parent = nullptr;
};

class SpawnPool : public Component {
    BRASSLYN_CLASS(SpawnPool, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("preload", preload);
    }
    // Copies made ahead for templates (by template) when the pool starts: at least count of each.
    struct Preload {
        Ref<GameObject> prefab;
        int count = 0;
        template <class V>
        void Reflect(V& v) {
            v("prefab", prefab);
            v("count", count);
        }
    };
    std::vector<Preload> preload;

    void Awake() override;

    Transform* Spawn(GameObject& templ, const SpawnPlacement& placement = {});
    // Makes idle copies of templ until the pool holds count of them, out or idle (a copy destroyed
    // while out no longer counts), so that many can be out at once without one being made then.
    // Returns how many it made.
    int Prewarm(GameObject& templ, int count);
    // False when the object is not one of this pool's spawned copies.
    bool Despawn(GameObject& instance);
    bool IsSpawned(const GameObject& instance) const;
    void DespawnAll();
    int spawnedCount() const { return static_cast<int>(spawned_.size()); }
    int idleCount() const;
    // How many copies the pool has made since it started, ahead or on demand: for tests and benches.
    int64_t copiesMade() const { return copiesMade_; }

  private:
    struct Entry {
        Ref<GameObject> instance;
        ObjectId templateId;
    };
    GameObject* MakeCopy(GameObject& templ);
    // The place in spawned_ of a spawned copy, or -1.
    int PlaceOf(ObjectId id) const;
    std::vector<Entry> spawned_;  // in no particular order
    std::vector<Entry> idle_;
    // By object index, one more than the copy's place in spawned_ (0: none), so that giving a copy
    // back reads one slot rather than the whole list. Grows only when a new copy is made.
    std::vector<uint32_t> placeByIndex_;
    int64_t copiesMade_ = 0;
};

}  // namespace brasslyn
