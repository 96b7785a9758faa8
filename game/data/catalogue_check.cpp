// The content check's rule for the gun catalogue: a handgun the player can pick needs its gun
// template (the prefab the in-game screen builds), or picking it shows nothing.
#include <algorithm>
#include <string>

#include "engine/content/asset_store.h"
#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "game/data/gun_catalogue.h"

namespace brasslyn {

namespace {

// Handguns whose mechanisms are still being built; each leaves this list when its prefab lands.
// Machine guns are checked once their mode has templates.
constexpr GunType kStillInTheWorks[] = {GunType::Astra_900_gold, GunType::Aston_Dated,
                                        GunType::Derringer_Cobra, GunType::RugerGs32N};

std::string FileOf(World& world, const std::string& className) {
    for (const auto& entry : world.content()->assetEntries())
        if (entry.className == className) return entry.file;
    return "";
}

const bool kRegistered = [] {
    ContentRules().push_back([](World& world, std::vector<ContentError>& errors) {
        GunAsset* guns = world.assets().Get<GunAsset>();
        if (!guns) return;
        std::string file = FileOf(world, "GunAsset");
        for (size_t i = 0; i < guns->dataList.size(); ++i) {
            const GunData& gun = guns->dataList[i];
            if (gun.gunPf || std::ranges::find(kStillInTheWorks, gun.gunType) != std::end(kStillInTheWorks))
                continue;
            errors.push_back({file, "/fields/dataList/" + std::to_string(i) + "/gunPf",
                              "the handgun " + gun.gunName + " has no gun template (prefab)"});
        }
    });
    return true;
}();

}  // namespace

}  // namespace brasslyn
