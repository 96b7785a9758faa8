#include "engine/pool/spawn_pool.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {

BRASSLYN_REGISTER(SpawnPool)

namespace {
void ForEachPoolable(GameObject& go, const auto& f) {
    // One list reused by every spawn (a machine gun spawns casings every few frames); a spawn made
    // from inside a handler gets a list of its own.
    static thread_local std::vector<Component*> shared;
    static thread_local int depth = 0;
    std::vector<Component*> own;
    std::vector<Component*>& comps = depth == 0 ? shared : own;
    ++depth;
    comps.clear();
    go.GetComponentsInChildren(comps, true);
    for (size_t i = 0; i < comps.size(); ++i)
        if (Poolable* p = comps[i]->AsPoolable()) f(*p);
    --depth;
}
}  // namespace

void SpawnPool::Awake() {
    for (auto& p : preload) {
        if (!p.prefab) continue;
        for (int i = 0; i < p.count; ++i)
            if (GameObject* copy = MakeCopy(*p.prefab)) idle_.push_back({copy, p.prefab->id()});
    }
}

GameObject* SpawnPool::MakeCopy(GameObject& templ) {
    // Made inactive, so its handlers first run when it is handed out.
    GameObject* copy = world().CloneTree(templ, &transform(), nullptr, false);
    copy->SetActiveFlagOnly(false);
    return copy;
}

int SpawnPool::idleCount() const {
    return static_cast<int>(
        std::count_if(idle_.begin(), idle_.end(), [](auto& e) { return bool(e.instance); }));
}

Transform* SpawnPool::Spawn(GameObject& templ, const SpawnPlacement& placement) {
    // The first idle copy of this template, in the order they were given back. Only entries of
    // this template are looked up on the way; one whose copy was destroyed (its scene went while
    // the pool stayed) is dropped when the look reaches it.
    GameObject* instance = nullptr;
    for (size_t i = 0; i < idle_.size();) {
        if (idle_[i].templateId != templ.id()) {
            ++i;
            continue;
        }
        instance = idle_[i].instance.get();
        idle_.erase(idle_.begin() + static_cast<long>(i));
        if (instance) break;
    }
    if (!instance) instance = MakeCopy(templ);
    spawned_.push_back({instance, templ.id()});
    ForEachPoolable(*instance, [&](Poolable& p) { p.OnAssignedPool(*this); });
    Transform& t = instance->transform();
    if (placement.parent) t.SetParent(placement.parent, false);
    if (placement.position) t.SetPosition(*placement.position);
    if (placement.rotation) t.SetRotation(*placement.rotation);
    instance->SetActive(true);
    if (IsSpawned(*instance)) ForEachPoolable(*instance, [](Poolable& p) { p.OnSpawned(); });
    return &t;
}

// Entries are matched by id, which a live object shares with no other, so a look through the
// spawned copies (a list of the selection's items stays spawned for the whole visit) reads the
// list alone and never the objects.
bool SpawnPool::IsSpawned(const GameObject& instance) const {
    // From the newest: a spawn asks about the copy it has just handed out.
    ObjectId id = instance.id();
    return std::any_of(spawned_.rbegin(), spawned_.rend(), [&](auto& e) { return e.instance.id() == id; });
}

bool SpawnPool::Despawn(GameObject& instance) {
    // From the oldest: copies mostly come back in the order they went out.
    ObjectId id = instance.id();
    auto it = std::find_if(spawned_.begin(), spawned_.end(), [&](auto& e) { return e.instance.id() == id; });
    if (it == spawned_.end()) return false;
    Entry entry = *it;
    spawned_.erase(it);
    instance.SetActive(false);
    ForEachPoolable(instance, [](Poolable& p) { p.OnDespawned(); });
    idle_.push_back(entry);
    return true;
}

void SpawnPool::DespawnAll() {
    std::vector<Entry> all = spawned_;
    for (auto& e : all)
        if (e.instance) Despawn(*e.instance);
    spawned_.clear();
}

}  // namespace brasslyn
