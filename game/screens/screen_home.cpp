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
void SetPlayerActive(bool active) {
    if (GameManager* game = GameManager::Instance())
        if (Player* player = game->player.get()) player->gameObject().SetActive(active);
}
}  // namespace

void ScreenHome::OnHide() {
    ScreenBase::OnHide();
    SetPlayerActive(true);
}

void ScreenHome::OnShow() {
    ScreenBase::OnShow();
    if (uiAnimator) uiAnimator->Play("HomeShow");
    SetPlayerActive(false);
    if (InputManager* input = InputManager::Instance()) input->SetActive(false);
}

void ScreenHome::OnBtnSelectClick() {
    Ref<ScreenHome> self(this);
    ShowAdBreak("goto_lst_gun", [self] {
        ScreenHome* home = self.get();
        if (!home) return;
        if (home->uiAnimator) home->uiAnimator->Play("HomeHide");
        PlayClickSound();
        Tween::DelayedCall(
            *home, kHideSeconds,
            [self] {
                if (ScreenHome* h = self.get()) h->OnHide();
                if (UIManager* ui = UIManager::Instance()) ui->ShowScreen<ScreenSelect>();
            },
            true);
    });
}

void ScreenHome::OnBtnNoAdsClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopup<PopupRemoveAds>();
}

void ScreenHome::OnBtnSettingClick() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopup<PopupSetting>();
    PlayClickSound();
}

}  // namespace brasslyn
