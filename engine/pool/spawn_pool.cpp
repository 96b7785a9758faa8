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
    for (auto& p : preload)
        if (p.prefab) Prewarm(*p.prefab, p.count);
}

int SpawnPool::Prewarm(GameObject& templ, int count) {
    int held = 0;
    for (const std::vector<Entry>* list : {&spawned_, &idle_})
        for (const Entry& e : *list) held += e.templateId == templ.id() && e.instance ? 1 : 0;
    int made = 0;
    std::vector<Component*> parts;
    for (; held + made < count; ++made) {
        GameObject* copy = MakeCopy(templ);
        parts.clear();
        copy->GetComponentsInChildren(parts, true);
        for (Component* c : parts) c->ReserveStorage();
        idle_.push_back({copy, templ.id()});
    }
    return made;
}

GameObject* SpawnPool::MakeCopy(GameObject& templ) {
    // Made inactive, so its handlers first run when it is handed out.
    GameObject* copy = world().CloneTree(templ, &transform(), nullptr, false);
    copy->SetActiveFlagOnly(false);
    ++copiesMade_;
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
    uint32_t index = instance->id().index;
    if (index >= placeByIndex_.size())
        placeByIndex_.resize(std::max<size_t>(index + 1, placeByIndex_.size() * 2));
    spawned_.push_back({instance, templ.id()});
    placeByIndex_[index] = static_cast<uint32_t>(spawned_.size());
    ForEachPoolable(*instance, [&](Poolable& p) { p.OnAssignedPool(*this); });
    Transform& t = instance->transform();
    if (placement.parent) t.SetParent(placement.parent, false);
    if (placement.position) t.SetPosition(*placement.position);
    if (placement.rotation) t.SetRotation(*placement.rotation);
    instance->SetActive(true);
    if (IsSpawned(*instance)) ForEachPoolable(*instance, [](Poolable& p) { p.OnSpawned(); });
    return &t;
}

int SpawnPool::PlaceOf(ObjectId id) const {
    // The slot may be stale (its copy destroyed and the index given to another object): the entry
    // must hold this very id.
    uint32_t slot = id.index < placeByIndex_.size() ? placeByIndex_[id.index] : 0;
    if (slot == 0 || slot > spawned_.size() || spawned_[slot - 1].instance.id() != id) return -1;
    return static_cast<int>(slot - 1);
}

bool SpawnPool::IsSpawned(const GameObject& instance) const {
    return PlaceOf(instance.id()) >= 0;
}

bool SpawnPool::Despawn(GameObject& instance) {
    int found = PlaceOf(instance.id());
    if (found < 0) return false;
    size_t place = static_cast<size_t>(found);
    Entry entry = spawned_[place];
    placeByIndex_[instance.id().index] = 0;
    // The last entry takes its place. The slot of a copy destroyed while out may belong to another
    // object by now, so it moves only if it still points there.
    size_t last = spawned_.size() - 1;
    if (place != last) {
        uint32_t& movedSlot = placeByIndex_[spawned_[last].instance.id().index];
        if (movedSlot == last + 1) movedSlot = static_cast<uint32_t>(place + 1);
        spawned_[place] = spawned_[last];
    }
    spawned_.pop_back();
    instance.SetActive(false);
    ForEachPoolable(instance, [](Poolable& p) { p.OnDespawned(); });
    idle_.push_back(entry);
    return true;
}

void SpawnPool::DespawnAll() {
    std::vector<Entry> all = spawned_;
    for (auto& e : all)
        if (e.instance) Despawn(*e.instance);
    spawned_.clear();  // what is left are copies destroyed while out
}

}  // namespace brasslyn
