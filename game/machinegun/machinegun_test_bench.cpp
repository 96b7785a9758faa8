/*
 * Puts a catalogue gun in the player's hands at start and steps on to the next one on request.
 * Start and NextGun both go through SetGun.
 */
#include "game/machinegun/machinegun_test_bench.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "game/handgun/player.h"

namespace brasslyn {

BRASSLYN_REGISTER(MachineGunTestBench)
BRASSLYN_REGISTER(MachineGunTestNextGun)

void MachineGunTestBench::Start() {
    if (player) player->SetReload(isReload);
    SetGun(gunType);
}

void MachineGunTestBench::SetGun(GunType type) {
    const GunMachineData* data = gunAsset ? gunAsset->GetData(type) : nullptr;
    if (!player || !data) {
        Debug::LogError("MachineGunTestBench: no player or no catalogue record for {}", EnumName(type));
        return;
    }
    // Stored only once a record is found, so a failed switch keeps the previous type.
    gunType = type;
    player->SetGun(*data);
}

void MachineGunTestBench::NextGun() {
    int first = static_cast<int>(GunType::AK_47);
    // Counts from AK_47: offset kMachineGunCount - 1 plus 1 wraps to 0.
    int next = (static_cast<int>(gunType) - first + 1) % kMachineGunCount;
    SetGun(static_cast<GunType>(first + next));
}

}  // namespace brasslyn
