#pragma once
// A world over the baked content, with its stores on a temporary folder when one is given.
#include <gtest/gtest.h>
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/persist/save_store.h"
#include "engine/persist/storage.h"

namespace brasslyn::testing {

inline std::shared_ptr<const ContentLibrary> BakedContent() {
    static std::shared_ptr<const ContentLibrary> content = [] {
        std::vector<ContentError> errors;
        auto lib = ContentLibrary::Load(BRASSLYN_TEST_CONTENT, errors);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        return lib;
    }();
    return content;
}

inline std::unique_ptr<World> MakeGameWorld(const std::filesystem::path* dataDir = nullptr) {
    WorldOptions options;
    options.content = BakedContent();
    auto world = std::make_unique<World>(options);
    world->trace().SetCapture(true);
    if (dataDir) Storage::Of(*world).Open(*world, *dataDir);
    return world;
}

// An inactive object, so fields can be set before Awake runs on SetActive(true).
inline GameObject* MakeInactive(World& world, const std::string& name) {
    GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    return go;
}

// Every handgun challenge piece won in the profile stored in dataDir (the first run there stored
// it), so the machine-gun mode is open on the next run.
inline void StoreAllPiecesWon(const std::filesystem::path& dataDir) {
    auto world = MakeGameWorld(&dataDir);
    SaveStore& saves = Storage::Of(*world).saves();
    std::optional<nlohmann::json> profile = saves.Load("DataUser");
    ASSERT_TRUE(profile.has_value()) << "the first run stores the profile";
    for (auto& challenge : (*profile)["gunChallengeList"]) challenge["isPassed"] = true;
    ASSERT_TRUE(saves.Save("DataUser", *profile));
}

}  // namespace brasslyn::testing
