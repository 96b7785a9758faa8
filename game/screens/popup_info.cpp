/*
 * Shows the data sheet of the gun the player holds and slides its panel in and out. The texts are
 * read afresh from the gun's controller at each OnShow, so they follow a change of gun. The close
 * listener, added in OnInit, hides the popup only after the panel has slid away.
 */
#include "game/screens/popup_info.h"

#include "engine/core/register.h"
#include "engine/ui/ui_tween.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/player.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupInfo)

namespace {
constexpr float kSlideTime = 0.5f;
constexpr float kPanelAwayY = 1500;

void SetText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}
}  // namespace

void PopupInfo::OnInit() {
    PopupBase::OnInit();
    if (Button* close = btnClose.get())
        close->onClick.AddListener([this] {
            // Without a panel there is no slide whose end could call OnHide, so the popup hides at
            // once.
            if (RectTransform* panel = tfPanel.get())
                Tween::AnchorPosY(*panel, kPanelAwayY, kSlideTime).OnComplete([this] { OnHide(); });
            else
                OnHide();
        });
}

void PopupInfo::OnShow() {
    PopupBase::OnShow();
    GameManager* game = GameManager::Instance(world());
    Player* player = game ? game->player.get() : nullptr;
    GunController* gun = player ? player->gunControler.get() : nullptr;
    // With no game manager, player or gun there is nothing to describe, and the popup closes again
    // before its texts are touched.
    if (!gun) {
        OnHide();
        return;
    }
    const GunData& data = gun->gundata;
    SetText(tmpName, data.gunName);
    SetText(tmpType, "Type : " + data.gunInfo.gunType);
    SetText(tmpMass, "Mass : " + data.gunInfo.mass);
    SetText(tmpLength, "Length : " + data.gunInfo.length);
    SetText(tmpCartridge, "Cartridge : " + data.gunInfo.cartridge);
    if (RectTransform* panel = tfPanel.get()) {
        // Stops an earlier slide so that two tweens do not pull the panel to different heights.
        Tween::Kill(*panel);
        Tween::AnchorPosY(*panel, 0, kSlideTime);
    }
}

}  // namespace brasslyn
