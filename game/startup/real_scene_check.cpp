// What the scenes a player loads need of each other, checked with the content (--check-content and
// at every start): the build list has every scene the game loads, the start-up scene's kept
// PoolManager has a pool table with a template for every pool type a component of the shipped
// content spawns, and every catalogue gun a player can select has a gun template.
#include <fmt/format.h>

#include <set>
#include <string>
#include <utility>

#include "engine/content/asset_store.h"
#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "game/base/pool_manager.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_shoot.h"

namespace brasslyn {

namespace {

// Calls fn(component, path) for every {"class": ...} object below node.
template <class F>
void ForEachComponent(const nlohmann::json& node, const std::string& path, F&& fn) {
    if (node.is_object()) {
        if (node.contains("class") && node["class"].is_string()) fn(node, path);
        for (auto it = node.begin(); it != node.end(); ++it) ForEachComponent(*it, path + "/" + it.key(), fn);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            ForEachComponent(node[i], path + "/" + std::to_string(i), fn);
    }
}

bool IsBuildScene(const ContentLibrary& lib, const std::string& rel) {
    for (const SceneEntry& s : lib.buildScenes())
        if (s.file == rel) return true;
    return false;
}

struct SpawnUse {
    const PoolTypeSpawner* spawner;
    std::string file, path;
};

// The first place in the prefabs and build scenes where each (class, pool type) spawner appears.
std::vector<SpawnUse> SpawnersInUse(const ContentLibrary& lib) {
    std::vector<SpawnUse> uses;
    std::set<const PoolTypeSpawner*> seen;
    for (const auto& entry : lib.documents()) {
        const std::string& rel = entry.first;  // a named reference: lambdas may not capture bindings
        if (rel.rfind("prefabs/", 0) != 0 && !IsBuildScene(lib, rel)) continue;
        ForEachComponent(entry.second, "", [&](const nlohmann::json& c, const std::string& path) {
            for (const PoolTypeSpawner& s : PoolTypeSpawners())
                if (c["class"] == s.className && seen.insert(&s).second) uses.push_back({&s, rel, path});
        });
    }
    return uses;
}

void CheckKeptPoolTable(World& world, std::vector<ContentError>& errors) {
    const ContentLibrary* lib = world.content();
    if (!lib) return;
    std::vector<SpawnUse> uses = SpawnersInUse(*lib);
    if (uses.empty()) return;  // nothing spawns by type: no table is needed
    const SceneEntry* start = lib->SceneByIndex(0);
    const nlohmann::json* layout = start ? lib->Document(start->file) : nullptr;
    if (!layout) return;  // the scene list's own check reports this
    std::string managerAt, tableName;
    ForEachComponent(*layout, "", [&](const nlohmann::json& c, const std::string& path) {
        if (c["class"] != "PoolManager" || !managerAt.empty()) return;
        managerAt = path;
        if (c.contains("fields") && c["fields"].contains("poolAsset") && c["fields"]["poolAsset"].is_string())
            tableName = c["fields"]["poolAsset"].get<std::string>();
    });
    if (managerAt.empty()) {
        errors.push_back({start->file, "",
                          fmt::format("the start-up scene has no PoolManager, and {} spawns by pool type",
                                      uses[0].spawner->className)});
        return;
    }
    auto* table = tableName.empty() ? nullptr : dynamic_cast<PoolAsset*>(world.assets().Find(tableName));
    if (!table) {
        errors.push_back({start->file, managerAt + "/fields/poolAsset",
                          "the kept PoolManager has no pool table, so no casing or effect can be spawned"});
        return;
    }
    for (const SpawnUse& use : uses) {
        bool found = false;
        for (const PoolData& row : table->poolDataList)
            if (row.poolType == use.spawner->type && row.template_) found = true;
        if (!found)
            errors.push_back(
                {use.file, use.path,
                 fmt::format("{} spawns pool type {}, and the kept pool table ({}) has no template "
                             "for it",
                             use.spawner->className, EnumName(use.spawner->type), tableName)});
    }
}

void CheckCatalogueGuns(World& world, std::vector<ContentError>& errors) {
    const ContentLibrary* lib = world.content();
    if (!lib) return;
    for (const auto& [rel, doc] : lib->documents()) {
        if (rel.rfind("data/", 0) != 0 || !doc.is_object() || doc.value("class", "") != "GunAsset") continue;
        std::string name = rel.substr(5, rel.size() - 5 - 5);  // "data/" ... ".json"
        auto* asset = dynamic_cast<GunAsset*>(world.assets().Find(name));
        if (!asset) continue;  // the asset's own errors are already listed
        for (size_t i = 0; i < asset->dataList.size(); ++i) {
            const GunData& gun = asset->dataList[i];
            std::string path = "/fields/dataList/" + std::to_string(i) + "/gunPf";
            const char* gunName = EnumName(gun.gunType);
            GameObject* templ = gun.gunPf.get();
            if (!templ) {
                errors.push_back(
                    {rel, path, fmt::format("{} can be selected but has no gun template", gunName)});
                continue;
            }
            if (!templ->GetComponent<GunController>() || !templ->GetComponent<GunShoot>())
                errors.push_back(
                    {rel, path,
                     fmt::format("the template of {} is no gun: its root needs a GunController and a "
                                 "GunShoot",
                                 gunName)});
        }
    }
}

// The scenes the game loads (the start-up flow, the mode menu, its two modes) and the ones the
// README and DESIGN.md tell a script to load.
struct NeededScene {
    int index;  // -1: loaded by name only
    const char* name;
    const char* what;
};
constexpr NeededScene kNeededScenes[] = {{0, "Start", "the start-up scene"},
                                         {1, "Menu", "the mode menu, also loaded by the name \"Menu\""},
                                         {2, "HandGun", "the handgun mode"},
                                         {3, "MachineGun", "the machine-gun mode"},
                                         {-1, "Demo", "the rendering demo the README offers"}};

void CheckBuildScenes(World& world, std::vector<ContentError>& errors) {
    const ContentLibrary* lib = world.content();
    if (!lib || lib->buildScenes().empty()) return;  // the scene list's own check reports this
    // Only the game's own content promises these scenes (engine fixtures have scenes of their own).
    if (!lib->Document("data/guns/GunAsset.json")) return;
    for (const NeededScene& need : kNeededScenes) {
        if (need.index >= 0 && !lib->SceneByIndex(need.index))
            errors.push_back(
                {"scenes/build.json", "",
                 fmt::format("the game loads scene {} ({}), and the build list has none at that index",
                             need.index, need.what)});
        if (need.index >= 0 && std::string(need.name) != "Menu") continue;  // only "Menu" is loaded by name
        if (!lib->SceneByName(need.name))
            errors.push_back(
                {"scenes/build.json", "",
                 fmt::format("the build list has no scene named \"{}\" ({})", need.name, need.what)});
    }
}

[[maybe_unused]] const bool kRegistered = [] {
    ContentChecks().push_back(CheckBuildScenes);
    ContentChecks().push_back(CheckKeptPoolTable);
    ContentChecks().push_back(CheckCatalogueGuns);
    return true;
}();

}  // namespace

}  // namespace brasslyn
