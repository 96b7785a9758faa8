/*
 * Builds the whole library once in a throwaway world and gathers the problems that turn up.
 * CheckContent parses held documents, loads the assets, looks for prefab cycles, builds prefabs
 * and then scene layouts as templates, and ends with the registered checks, all appending to one
 * error list. The cycle search works on names found in the JSON by PrefabUses, without building
 * objects. ContentCheckStamp is separate: it makes a text that changes with the program file or
 * the content.
 */
#include "engine/content/content_check.h"

#include <sys/stat.h>

#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/content/asset_store.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/scene/layout.h"

namespace brasslyn {

namespace {

struct PrefabUse {
    std::string name;  // the prefab used
    std::string path;  // where, as a JSON path
};

// Every {"prefab": NAME} inside a document, walked with its own stack.
std::vector<PrefabUse> PrefabUses(const nlohmann::json& doc) {
    std::vector<PrefabUse> uses;
    std::vector<std::pair<const nlohmann::json*, std::string>> stack{{&doc, ""}};
    while (!stack.empty()) {
        // Copied out, not referenced, because pop_back destroys the element.
        auto [value, path] = stack.back();
        stack.pop_back();
        if (value->is_object()) {
            auto prefab = value->find("prefab");
            if (prefab != value->end() && prefab->is_string())
                uses.push_back({prefab->get<std::string>(), path + "/prefab"});
            // Children are walked even when the object itself is a prefab use, as uses may nest.
            for (auto it = value->begin(); it != value->end(); ++it)
                stack.push_back({&it.value(), path + "/" + it.key()});
        } else if (value->is_array()) {
            for (size_t i = 0; i < value->size(); ++i)
                stack.push_back({&(*value)[i], path + "/" + std::to_string(i)});
        }
    }
    return uses;
}

// A prefab that contains itself, directly or through others, can never be built.
void CheckPrefabCycles(const ContentLibrary& content, std::vector<ContentError>& errors) {
    std::map<std::string, std::vector<PrefabUse>> uses;
    for (auto& [rel, doc] : content.documents()) {
        // 8 characters of folder and 5 of extension: prefabs/door.json gives door.
        if (rel.rfind("prefabs/", 0) != 0 || rel.size() < 13) continue;
        uses[rel.substr(8, rel.size() - 13)] = PrefabUses(doc);
    }
    for (auto& [start, direct] : uses) {
        // Each direct use is searched on its own, so the error points at the use that leads back.
        for (const PrefabUse& use : direct) {
            // Does `use` lead back to `start`? A search over the use graph, each prefab once.
            std::set<std::string> seen;
            std::vector<std::string> todo{use.name};
            bool loops = false;
            while (!todo.empty() && !loops) {
                std::string name = todo.back();
                todo.pop_back();
                if (name == start) loops = true;
                // Also ends the search on circles that miss start: from a, through b and c back to
                // b, b is not expanded twice.
                if (!seen.insert(name).second) continue;
                auto it = uses.find(name);
                if (it != uses.end())
                    for (const PrefabUse& next : it->second) todo.push_back(next.name);
            }
            if (loops)
                errors.push_back({"prefabs/" + start + ".json", use.path,
                                  use.name == start ? "the prefab contains itself"
                                                    : "the prefab contains itself through " + use.name});
        }
    }
}

}  // namespace

std::string ContentCheckStamp(const ContentLibrary& content) {
    struct stat program {};
    // On Linux this path leads to the running executable.
    if (stat("/proc/self/exe", &program) != 0) return "";
    return fmt::format("brasslyn {} program {} {}.{} content {:016x} {}\n", BRASSLYN_VERSION, program.st_size,
                       program.st_mtim.tv_sec, program.st_mtim.tv_nsec, content.fingerprint(),
                       content.root());
}

std::vector<ContentCheckFn>& ContentChecks() {
    // A function-local static exists from the first call, so checks can register from static
    // initialisers in whatever order those run.
    static std::vector<ContentCheckFn> checks;
    return checks;
}

std::vector<ContentError> CheckContent(const std::shared_ptr<const ContentLibrary>& content) {
    WorldOptions options;
    options.content = content;
    World world(options);
    // Documents a library left to parse on first use are parsed now, so every problem is listed.
    std::vector<ContentError> errors = content->ParseRemaining();
    std::vector<ContentError> assetErrors = world.assets().LoadAll();
    errors.insert(errors.end(), assetErrors.begin(), assetErrors.end());
    CheckPrefabCycles(*content, errors);
    BuildOptions asTemplate;
    asTemplate.scene = world.templateScene();
    asTemplate.asTemplate = true;
    asTemplate.runHandlers = false;
    // Nothing is held by now, so documents() parses nothing and hides no problem in the log.
    for (auto& [rel, doc] : content->documents()) {
        if (rel.rfind("prefabs/", 0) == 0) BuildPrefabObject(world, doc, rel, asTemplate, errors);
    }
    std::set<std::string> built;  // a layout listed under several entries is checked once
    for (const SceneEntry& scene : content->buildScenes()) {
        if (!built.insert(scene.file).second) continue;
        // A missing layout was reported when the library was indexed.
        if (const nlohmann::json* layout = content->Document(scene.file))
            BuildSceneObjects(world, *layout, scene.file, asTemplate, errors);
    }
    for (const ContentCheckFn& check : ContentChecks()) check(world, errors);
    return errors;
}

}  // namespace brasslyn
