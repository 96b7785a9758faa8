/*
 * Answers the buttons of the won and lost popups. Each handler hides its popup first, then either
 * goes home through LeaveToHome or reloads the level and starts it on the spot.
 */
#include "game/machinescreens/mc_popup_win_lose.h"

#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/machinescreens/machine_calls.h"
#include "game/machinescreens/mc_screen_home.h"
#include "game/machinescreens/mc_screen_in_game.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(McPopupWin)
BRASSLYN_REGISTER(McPopupLose)
BRASSLYN_UI_HANDLER(McPopupWin, OnBtnNextClick)
BRASSLYN_UI_HANDLER(McPopupLose, OnBtnReplayClick)
BRASSLYN_UI_HANDLER(McPopupLose, OnBtnHomeClick)

namespace {
void LeaveToHome(World& world) {
    // Without a UI manager the screens stay as they are, but the level is still reloaded.
    if (UIManagerMachine* ui = MachineUi(world)) {
        ui->HideScreen<McScreenInGame>();
        ui->ShowScreen<McScreenHome>();
    }
    // Loads without calling StartLevel, since the player is now on the home screen.
    if (GameManager* game = GameManager::Instance(world)) game->LoadCurrentLevel();
}
}  // namespace

void McPopupWin::OnBtnNextClick() {
    OnHide();
    LeaveToHome(world());
}

void McPopupLose::OnBtnReplayClick() {
    OnHide();
    if (GameManager* game = GameManager::Instance(world())) {
        game->LoadCurrentLevel();
        // Must follow the load, so that the freshly loaded level is the one started.
        game->StartLevel();
    }
    PlayClickSound(world());
}

void McPopupLose::OnBtnHomeClick() {
    OnHide();
    LeaveToHome(world());
    PlayClickSound(world());
}

}  // namespace brasslyn
