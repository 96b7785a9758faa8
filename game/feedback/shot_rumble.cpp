/*
 * Looks up a gun's row in the rumble table, where the first match wins, and turns it into one
 * haptic pulse, stretched for held rows.
 */
#include "game/feedback/shot_rumble.h"

#include <algorithm>

#include "engine/content/asset_store.h"
#include "engine/core/register.h"
#include "engine/core/world.h"

namespace brasslyn {

BRASSLYN_REGISTER(ShotRumbleAsset)

const ShotRumble* ShotRumbleAsset::Find(GunType type) const {
    for (const ShotRumble& row : shots)
        if (row.gunType == type) return &row;
    return nullptr;
}

HapticPulse ShotPulse(World& world, GunType type, float fireRate) {
    const ShotRumbleAsset* table = world.assets().Get<ShotRumbleAsset>();
    const ShotRumble* row = table ? table->Find(type) : nullptr;
    if (!row) return HapticPulse{};
    HapticPulse pulse{row->low, row->high, row->seconds};
    // With a row of 0.04 s and a fire rate of 0.1 s the pulse lasts 0.15 s; a longer authored
    // length is kept.
    if (row->held) pulse.seconds = std::max(pulse.seconds, fireRate + kHeldRumbleMargin);
    return pulse;
}

}  // namespace brasslyn
