#pragma once
// Short-lived objects (casings, smoke, list cards) come from pools and go back instead of being
// created and destroyed each time.
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/pool/spawn_pool.h"
#include "game/base/mono_singleton.h"
#include "game/base/pool_type.h"

namespace brasslyn {

struct PoolData {
    PoolType poolType = PoolType::Piece;
    Ref<GameObject> template_;
    template <class V>
    void Reflect(V& v) {
        v("poolType", poolType);
        v("template", template_);
    }
};

class PoolAsset : public DataAsset {
    BRASSLYN_CLASS(PoolAsset, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("poolDataList", poolDataList);
    }
    std::vector<PoolData> poolDataList;
    // The template of the first row of that type, or nothing with "Missing Prefab of {type}!!!".
    GameObject* GetPoolElement(PoolType poolType) const;
};

// How many copies of something that stays out for `seconds` are out at once when one is taken
// every `interval` seconds, with one to spare; between 1 and kMostCopiesAhead.
constexpr int kMostCopiesAhead = 64;
int CopiesOutAtOnce(float seconds, float interval);

class PoolManager : public MonoSingleton<PoolManager> {
    BRASSLYN_CLASS(PoolManager, MonoSingleton<PoolManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("poolAsset", poolAsset);
        v("poolDestroy", poolDestroy);
        v("poolDontDestroy", poolDontDestroy);
    }
    AssetRef<PoolAsset> poolAsset;
    Ref<SpawnPool> poolDestroy;
    Ref<SpawnPool> poolDontDestroy;

    void Initiate() override;

    Transform* SpawnObject(PoolType poolType);
    Transform* SpawnObject(PoolType poolType, Vec3 position, Quat rotation, Transform* parent);
    Transform* SpawnObject(GameObject* templ);
    Transform* SpawnObject(GameObject* templ, Vec3 position, Quat rotation);
    Transform* SpawnObject(GameObject* templ, Vec3 position, Quat rotation, Transform* parent);
    Transform* SpawnDontDestroy(GameObject* templ);
    Transform* AssignPool(Transform* clone, SpawnPool* pool);
    void DespawnObject(Transform* clone);
    // A copy of templ placed as `at` is (position, turn, scale), given back after `seconds` of real
    // time. The world owns the wait, so the copy goes back even if whatever spawned it is gone.
    void SpawnForAWhile(GameObject* templ, const Transform& at, float seconds);
    void DeSpawnAll();
    // The pool table's template of that type, or nullptr, logged as "Missing Prefab of {type}!!!".
    GameObject* TemplateOf(PoolType poolType) const;
    // Copies of templ made ahead in the pool of what comes and goes, as many as are out at once
    // when each stays out secondsOut and one is taken every shotInterval (CopiesOutAtOnce), so none
    // is made mid-play. A gun calls this when it is set up; no pool or template does nothing.
    void Prewarm(GameObject* templ, float secondsOut, float shotInterval);

  private:
    Transform* Spawn(SpawnPool* pool, GameObject* templ, const SpawnPlacement& placement);
};

}  // namespace brasslyn
