/*
 * Hands out copies of templates from two pools and takes them back. The SpawnObject overloads and
 * SpawnDontDestroy all end in Spawn, which refuses a missing template or pool with a logged error
 * and notes the pool on the copy's PoolElement. Copies return through DespawnObject, reached from
 * the timed call in SpawnForAWhile or from PoolElement::DespawnSelf; it offers them to poolDestroy
 * alone and switches off what that pool does not take.
 */
#include "game/base/pool_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "game/base/pool_element.h"

namespace brasslyn {

BRASSLYN_REGISTER(PoolAsset)
BRASSLYN_REGISTER(PoolManager)
BRASSLYN_REGISTER(PoolElement)
BRASSLYN_REGISTER(AutoDespawn)

std::vector<PoolTypeSpawner>& PoolTypeSpawners() {
    // Built on first use, so registrations run by static initialisers in other source files find
    // the list ready in whatever order they run.
    static std::vector<PoolTypeSpawner> spawners;
    return spawners;
}

GameObject* PoolAsset::GetPoolElement(PoolType poolType) const {
    for (const PoolData& row : poolDataList)
        if (row.poolType == poolType) return row.template_.get();
    Debug::LogError("Missing Prefab of {}!!!", EnumName(poolType));
    return nullptr;
}

int CopiesOutAtOnce(float seconds, float interval) {
    // Written as a negation so that NaN seconds also gives 1.
    if (!(seconds > 0)) return 1;
    // The floor on the pace holds the quotient near 64 for finite seconds, so the cast to int
    // cannot overflow. 2 seconds at 0.25 gives 8 + 1 = 9 copies; at 0 it gives 64 + 1, clamped to
    // 64.
    float least = seconds / kMostCopiesAhead;
    float each = interval > least ? interval : least;  // also for a zero, negative or NaN pace
    return std::clamp(static_cast<int>(std::ceil(seconds / each)) + 1, 1, kMostCopiesAhead);
}

GameObject* PoolManager::TemplateOf(PoolType poolType) const {
    if (poolAsset) return poolAsset->GetPoolElement(poolType);
    Debug::LogError("Missing Prefab of {}!!!", EnumName(poolType));
    return nullptr;
}

void PoolManager::Prewarm(GameObject* templ, float secondsOut, float shotInterval) {
    if (SpawnPool* pool = poolDestroy.get(); pool && templ)
        pool->Prewarm(*templ, CopiesOutAtOnce(secondsOut, shotInterval));
}

void PoolManager::Initiate() {
    world().DontDestroyOnLoad(&gameObject());
}

Transform* PoolManager::Spawn(SpawnPool* pool, GameObject* templ, const SpawnPlacement& placement) {
    if (!templ) {
        Debug::LogError("[error]Cant spawn, Missing prefab");
        return nullptr;
    }
    if (!pool) {
        Debug::LogError("[error]Cant spawn, Missing pool");
        return nullptr;
    }
    return AssignPool(pool->Spawn(*templ, placement), pool);
}

Transform* PoolManager::SpawnObject(PoolType poolType) {
    return SpawnObject(TemplateOf(poolType));
}

Transform* PoolManager::SpawnObject(PoolType poolType, Vec3 position, Quat rotation, Transform* parent) {
    return SpawnObject(TemplateOf(poolType), position, rotation, parent);
}

Transform* PoolManager::SpawnObject(GameObject* templ) {
    return Spawn(poolDestroy.get(), templ, {});
}

Transform* PoolManager::SpawnObject(GameObject* templ, Vec3 position, Quat rotation) {
    return Spawn(poolDestroy.get(), templ, {position, rotation, nullptr});
}

Transform* PoolManager::SpawnObject(GameObject* templ, Vec3 position, Quat rotation, Transform* parent) {
    return Spawn(poolDestroy.get(), templ, {position, rotation, parent});
}

Transform* PoolManager::SpawnDontDestroy(GameObject* templ) {
    return Spawn(poolDontDestroy.get(), templ, {});
}

Transform* PoolManager::AssignPool(Transform* clone, SpawnPool* pool) {
    // A template without a PoolElement still spawns; its copy just does not know its pool.
    if (clone)
        if (auto* element = clone->gameObject().GetComponent<PoolElement>()) element->pool = pool;
    return clone;
}

void PoolManager::SpawnForAWhile(GameObject* templ, const Transform& at, float seconds) {
    Transform* copy = SpawnObject(templ);
    if (!copy) return;
    copy->SetPosition(at.position());
    copy->SetRotation(at.rotation());
    copy->SetLocalScale(at.localScale());
    // The copy may be destroyed during the wait, so the callback keeps a Ref, which then yields
    // null, and looks the manager up only when the time is up.
    Ref<Transform> handle = copy;
    Tween::DelayedCall(
        world(), seconds,
        [handle] {
            if (Transform* t = handle.get())
                if (PoolManager* p = PoolManager::Instance(t->world())) p->DespawnObject(t);
        },
        true);
}

void PoolManager::DespawnObject(Transform* clone) {
    if (!clone) return;
    SpawnPool* pool = poolDestroy.get();
    // Reparented only once the pool has accepted it, so an idle copy does not stay under the
    // parent it was spawned with.
    if (pool && pool->Despawn(clone->gameObject())) {
        clone->SetParent(&pool->transform());
        return;
    }
    clone->gameObject().SetActive(false);
}

void PoolManager::DeSpawnAll() {
    if (poolDestroy) poolDestroy->DespawnAll();
}

void PoolElement::DespawnSelf() {
    try {
        // The pool only decides between giving back and destroying; an object that never got one
        // is destroyed.
        if (pool) {
            if (PoolManager* pm = PoolManager::Instance(world())) pm->DespawnObject(&transform());
        } else {
            world().Destroy(&gameObject());
        }
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}

void PoolElement::DespawnSelf(float delay) {
    if (delay > 0)
        StartCoroutine(IEDespawn(delay));
    else
        DespawnSelf();
}

Routine PoolElement::IEDespawn(float delay) {
    co_await WaitSecondsRealtime(delay);
    DespawnSelf();
}

}  // namespace brasslyn
