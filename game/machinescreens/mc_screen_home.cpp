/*
 * Shows and hides the home screen and leads on to the gun selection. The player's object is
 * switched off in OnShow and on again in OnHide, so the two calls have to stay paired.
 */
#include "game/machinescreens/mc_screen_home.h"

#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/handgun/player.h"
#include "game/machinescreens/machine_calls.h"
#include "game/machinescreens/mc_screen_select.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(McScreenHome)
BRASSLYN_UI_HANDLER(McScreenHome, OnBtnSelectClick)
BRASSLYN_UI_HANDLER(McScreenHome, OnBtnNoAdsClick)

namespace {
// Does nothing if the game manager or the player is missing.
void SetPlayerActive(World& world, bool active) {
    if (GameManager* game = GameManager::Instance(world))
        if (Player* player = game->player.get()) player->gameObject().SetActive(active);
}
}  // namespace

void McScreenHome::OnShow() {
    ScreenBase::OnShow();
    SetPlayerActive(world(), false);
}

void McScreenHome::OnHide() {
    ScreenBase::OnHide();
    SetPlayerActive(world(), true);
}

void McScreenHome::OnBtnSelectClick() {
    PlayClickSound(world());
    // Hiding first switches the player back on before the selection screen appears.
    OnHide();
    if (UIManagerMachine* ui = MachineUi(world())) ui->ShowScreen<McScreenSelect>();
}

}  // namespace brasslyn
