#include "engine/content/content_check.h"

#include "engine/content/asset_store.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/scene/layout.h"

namespace brasslyn {

std::vector<ContentCheckFn>& ContentChecks() {
    static std::vector<ContentCheckFn> checks;
    return checks;
}

std::vector<ContentError> CheckContent(const std::shared_ptr<const ContentLibrary>& content) {
    WorldOptions options;
    options.content = content;
    World world(options);
    std::vector<ContentError> errors = world.assets().LoadAll();
    BuildOptions asTemplate;
    asTemplate.scene = world.templateScene();
    asTemplate.asTemplate = true;
    asTemplate.runHandlers = false;
    for (auto& [rel, doc] : content->documents()) {
        if (rel.rfind("prefabs/", 0) == 0) BuildPrefabObject(world, doc, rel, asTemplate, errors);
    }
    for (const SceneEntry& scene : content->buildScenes()) {
        if (const nlohmann::json* layout = content->Document(scene.file))
            BuildSceneObjects(world, *layout, scene.file, asTemplate, errors);
    }
    for (const ContentCheckFn& check : ContentChecks()) check(world, errors);
    return errors;
}

}  // namespace brasslyn
