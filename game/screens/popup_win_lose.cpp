/*
 * Carries out the buttons of the win and lose popups. Each handler hides its popup first, then
 * either returns to the home screen through LeaveToHome or restarts the level on the spot. The
 * level is loaded either way, but only replay also starts it.
 */
#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/screens/in_game_screen_access.h"
#include "game/screens/popup_lose.h"
#include "game/screens/popup_win.h"
#include "game/screens/screen_calls.h"
#include "game/screens/screen_home.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupWin)
BRASSLYN_REGISTER(PopupLose)
BRASSLYN_UI_HANDLER(PopupWin, OnBtnNextClick)
BRASSLYN_UI_HANDLER(PopupLose, OnBtnReplayClick)
BRASSLYN_UI_HANDLER(PopupLose, OnBtnHomeClick)

namespace {
// The two managers are looked up separately, so a scene without a UIManager still gets its level
// reloaded.
void LeaveToHome(World& world) {
    if (UIManager* ui = UIManager::Instance(world)) {
        HideInGameScreen(*ui);
        ui->ShowScreen<ScreenHome>();
    }
    if (GameManager* game = GameManager::Instance(world)) game->LoadCurrentLevel();
}
}  // namespace

void PopupWin::OnBtnNextClick() {
    OnHide();
    LeaveToHome(world());
}

void PopupLose::OnBtnReplayClick() {
    OnHide();
    if (GameManager* game = GameManager::Instance(world())) {
        game->LoadCurrentLevel();
        game->StartLevel();
    }
    PlayClickSound(world());
}

void PopupLose::OnBtnHomeClick() {
    OnHide();
    LeaveToHome(world());
    PlayClickSound(world());
}

}  // namespace brasslyn
