/*
 * Looks up catalogue records by a linear scan. The returned pointers lead into dataList, so they
 * hold only while that list is unchanged; callers must handle null for an absent type.
 */
#include "game/data/gun_catalogue.h"

#include "engine/core/log.h"
#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(GameAsset)
BRASSLYN_REGISTER(GunAsset)
BRASSLYN_REGISTER(GunMachineAsset)

const GunData* GunAsset::GetData(GunType type) const {
    for (const GunData& d : dataList)
        if (d.gunType == type) return &d;
    return nullptr;
}

const GunMachineData* GunMachineAsset::GetData(GunType type) const {
    for (const GunMachineData& d : dataList)
        if (d.gunType == type) return &d;
    Debug::LogError("null data");
    return nullptr;
}

}  // namespace brasslyn
