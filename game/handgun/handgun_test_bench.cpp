/*
 * Puts a chosen handgun in the player's hands and steps through a fixed list of them. Start and
 * NextGun both go through SetGun, which checks the player and the catalogue record before changing
 * anything.
 */
#include "game/handgun/handgun_test_bench.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/player.h"

namespace brasslyn {

BRASSLYN_REGISTER(HandgunTestBench)
BRASSLYN_REGISTER(HandgunTestNextGun)

namespace {
// The handguns whose parts are all standard ones.
constexpr GunType kStandardHandguns[] = {GunType::Beretta92, GunType::Cz75,        GunType::Desert,
                                         GunType::Ez9,       GunType::Glock,       GunType::M1991,
                                         GunType::MP8,       GunType::SteachkinAPS};
}  // namespace

void HandgunTestBench::Start() {
    if (player && isReload) player->SetReload(true);
    SetGun(gunType);
}

void HandgunTestBench::SetGun(GunType type) {
    const GunData* data = gunAsset ? gunAsset->GetData(type) : nullptr;
    if (!player || !data) {
        Debug::LogError("HandgunTestBench: no player or no catalogue record for {}", EnumName(type));
        return;
    }
    // Stored only after the checks, so a failed call leaves NextGun counting from the gun still
    // held.
    gunType = type;
    player->SetGun(*data);
    if (GunController* gun = player->gunControler.get()) gun->ShowShoot();
}

void HandgunTestBench::NextGun() {
    size_t n = std::size(kStandardHandguns);
    // From Glock, index 4, the next is 5; from the last, index 7, (7 + 1) % 8 wraps to 0. A type
    // outside the list also starts at 0.
    size_t next = 0;
    for (size_t i = 0; i < n; ++i)
        if (kStandardHandguns[i] == gunType) next = (i + 1) % n;
    SetGun(kStandardHandguns[next]);
}

}  // namespace brasslyn
