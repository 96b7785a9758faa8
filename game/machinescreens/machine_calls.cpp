/*
 * Forwards requests from the machine-gun screens to the scene's managers, looking them up anew on
 * each call and keeping no state. Calls about the gun itself go through the game manager to its
 * player. A missing manager makes a call do nothing; only the catalogue lookup and SetMachineGun
 * log it.
 */
#include "game/machinescreens/machine_calls.h"

#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/player.h"
#include "game/machinegun/gun_controller_machine.h"
#include "game/machinegun/input_manager_machine.h"
#include "game/services/analytics_manager.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

namespace {
// Null when the game manager or its player is absent, so callers need a single check.
Player* ScenePlayer(World& world) {
    GameManager* game = GameManager::Instance(world);
    return game ? game->player.get() : nullptr;
}
}  // namespace

UIManagerMachine* MachineUi(World& world) {
    return UIManagerMachine::Instance(world);
}

const GunMachineAsset* MachineCatalogue(World& world) {
    DataManager* data = DataManager::Instance(world);
    // No data manager and no registered asset both end in null and the same log line.
    const GunMachineAsset* asset = data ? data->GetAsset<GunMachineAsset>() : nullptr;
    if (!asset) Debug::LogError("No machine-gun catalogue (GunMachineAsset) in the data registry");
    return asset;
}

void SetMachineGun(World& world, const GunMachineData& data) {
    if (Player* player = ScenePlayer(world))
        player->SetGun(data);
    else
        Debug::LogError("No player in the machine-gun scene");
}

void ClearMachineGun(World& world) {
    if (Player* player = ScenePlayer(world)) player->ClearGunmAchine();
}

void SetMachineGunTouches(World& world, bool active) {
    if (InputManagerMachine* input = InputManagerMachine::Instance(world)) input->SetActive(active);
}

void ReloadMachineGun(World& world) {
    Player* player = ScenePlayer(world);
    // A missing player and a player without a machine gun both come to null here, and no reload
    // starts.
    if (GunControllerMachine* gun = player ? player->gunControllerMachine.get() : nullptr) gun->OnReload();
}

void LogMachineGunSelected(World& world, const std::string& gunName) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance(world))
        analytics->LogWeapon(AnalyticsEvent::MACHINEGUN_SELECTED, gunName);
}

}  // namespace brasslyn
