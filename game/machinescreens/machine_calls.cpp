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
Player* ScenePlayer() {
    GameManager* game = GameManager::Instance();
    return game ? game->player.get() : nullptr;
}
}  // namespace

UIManagerMachine* MachineUi() {
    return UIManagerMachine::Instance();
}

const GunMachineAsset* MachineCatalogue() {
    DataManager* data = DataManager::Instance();
    const GunMachineAsset* asset = data ? data->GetAsset<GunMachineAsset>() : nullptr;
    if (!asset) Debug::LogError("No machine-gun catalogue (GunMachineAsset) in the data registry");
    return asset;
}

void SetMachineGun(const GunMachineData& data) {
    if (Player* player = ScenePlayer())
        player->SetGun(data);
    else
        Debug::LogError("No player in the machine-gun scene");
}

void ClearMachineGun() {
    if (Player* player = ScenePlayer()) player->ClearGunmAchine();
}

void SetMachineGunTouches(bool active) {
    if (InputManagerMachine* input = InputManagerMachine::Instance()) input->SetActive(active);
}

void ReloadMachineGun() {
    Player* player = ScenePlayer();
    if (GunControllerMachine* gun = player ? player->gunControllerMachine.get() : nullptr) gun->OnReload();
}

void LogMachineGunSelected(const std::string& gunName) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->LogWeapon(AnalyticsEvent::MACHINEGUN_SELECTED, gunName);
}

}  // namespace brasslyn
