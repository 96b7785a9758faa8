/*
 * Shows the home screen and routes its three buttons. While it is up the player object is inactive
 * and gun input is off. Select runs an ad break, then the hide animation, then opens the selection
 * screen; the other two buttons only open popups.
 */
#include "game/screens/screen_home.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "engine/ui/ui_handlers.h"
#include "game/handgun/input_manager.h"
#include "game/screens/popup_remove_ads.h"
#include "game/screens/popup_setting.h"
#include "game/screens/screen_calls.h"
#include "game/screens/screen_select.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenHome)
BRASSLYN_UI_HANDLER(ScreenHome, OnBtnSelectClick)
BRASSLYN_UI_HANDLER(ScreenHome, OnBtnNoAdsClick)
BRASSLYN_UI_HANDLER(ScreenHome, OnBtnSettingClick)

namespace {
void SetPlayerActive(World& world, bool active) {
    if (GameManager* game = GameManager::Instance(world))
        if (Player* player = game->player.get()) player->gameObject().SetActive(active);
}
}  // namespace

void ScreenHome::OnHide() {
    ScreenBase::OnHide();
    // Undoes the SetActive(false) of OnShow. Input is not switched back on here;
    // ScreenInGame::ShowShoot does that.
    SetPlayerActive(world(), true);
}

void ScreenHome::OnShow() {
    ScreenBase::OnShow();
    if (uiAnimator) uiAnimator->Play("HomeShow");
    SetPlayerActive(world(), false);
    if (InputManager* input = InputManager::Instance(world())) input->SetActive(false);
}

void ScreenHome::OnBtnSelectClick() {
    // The callback may run well after the press, so it holds a Ref and checks that the screen
    // still exists.
    Ref<ScreenHome> self(this);
    ShowAdBreak(world(), "goto_lst_gun", [self] {
        ScreenHome* home = self.get();
        if (!home) return;
        if (home->uiAnimator) home->uiAnimator->Play("HomeHide");
        PlayClickSound(home->world());
        // Hiding waits 0.5 s so that "HomeHide" can play out. The world pointer is captured apart
        // from self, so the selection screen opens even if the home screen has gone by then.
        Tween::DelayedCall(
            *home, kHideSeconds,
            [self, w = &home->world()] {
                if (ScreenHome* h = self.get()) h->OnHide();
                if (UIManager* ui = UIManager::Instance(*w)) ui->ShowScreen<ScreenSelect>();
            },
            true);
    });
}

void ScreenHome::OnBtnNoAdsClick() {
    if (UIManager* ui = UIManager::Instance(world())) ui->ShowPopup<PopupRemoveAds>();
}

void ScreenHome::OnBtnSettingClick() {
    if (UIManager* ui = UIManager::Instance(world())) ui->ShowPopup<PopupSetting>();
    PlayClickSound(world());
}

}  // namespace brasslyn
