#include "game/startup/game_manager.h"

#include "engine/core/register.h"
#include "game/data/data_blocks.h"
#include "game/data/data_manager.h"
#include "game/handgun/gun_design.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GameManager)

namespace {
// By name, so the core does not depend on the screens; the gun modes never win or lose a level.
void ShowPopupNamed(World& world, const char* name) {
    UIManager* ui = UIManager::Instance(world);
    if (!ui) return;
    auto it = ui->dicPopups.find(name);
    if (it != ui->dicPopups.end() && it->second) it->second->OnShow();
}
}  // namespace

void GameManager::OnWin() {
    DataManager* dm = DataManager::Instance(world());
    if (DataLevel* level = dm ? dm->GetData<DataLevel>() : nullptr) level->PassLevel();
    ShowPopupNamed(world(), "PopupWin");
}

void GameManager::OnLoss() {
    ShowPopupNamed(world(), "PopupLose");
}

GunDesign* CurrentGunDesign(World& world) {
    GameManager* manager = GameManager::Instance(world);
    Player* player = manager ? manager->player.get() : nullptr;
    GunController* gun = player ? player->gunControler.get() : nullptr;
    return gun ? gun->gunDesign.get() : nullptr;
}

}  // namespace brasslyn
