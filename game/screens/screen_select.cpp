/*
 * Shows one catalogue gun at a time, with arrows to step through the list, and mirrors the list as
 * cards. SetIndex keeps the position and the arrows, SetData fills the view and caches the lock
 * state in isUnlock, and the select button reads that cache to choose between opening the gun and
 * playing an unlocking ad. The ad results arrive through callbacks, which look up the screen and
 * its gun again before acting. Cards are spawned on the first show and refilled on later ones.
 */
#include "game/screens/screen_select.h"

#include <fmt/format.h>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/persist/storage.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_system.h"
#include "game/base/pool_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/screens/hand_gun_item.h"
#include "game/screens/in_game_screen_access.h"
#include "game/screens/popup_setting.h"
#include "game/screens/rate_us.h"
#include "game/screens/screen_calls.h"
#include "game/services/analytics_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenSelect)
BRASSLYN_UI_HANDLER(ScreenSelect, OnBtnSettingClick)
BRASSLYN_UI_HANDLER(ScreenSelect, OnShowUnlockMode)
BRASSLYN_UI_HANDLER(ScreenSelect, UpdateUnlockMode)

std::string ScreenSelect::AdsCounterText(int watched, int required) {
    return fmt::format("Watch ads to unlock ({}/{})", watched, required);
}

// Hides this screen before showing the next, and passes the gun on after the in-game screen is up,
// since SetData there expects a screen already shown. Without a UIManager nothing changes.
void ScreenSelect::OpenGunInGame(World& world, const GunData& data) {
    UIManager* ui = UIManager::Instance(world);
    if (!ui) return;
    ui->HideScreen<ScreenSelect>();
    if (ScreenInGame* inGame = ShowInGameScreen(*ui)) inGame->SetData(data);
}

void ScreenSelect::OnInit() {
    ScreenBase::OnInit();
    gunAsset = HandgunCatalogue(world());
    // Must follow the catalogue lookup, because SetIndex takes the gun count from gunAsset. With
    // no catalogue or an empty one, both arrows go off and gunData stays null, which the select
    // button checks for.
    SetIndex(0);
    if (gunAsset && !gunAsset->dataList.empty()) SetData(gunAsset->dataList[static_cast<size_t>(gunIndex)]);
    if (btnNext) btnNext->onClick.AddListener([this] { OnBtnNextClick(); });
    if (btnBack) btnBack->onClick.AddListener([this] { OnBtnBackClick(); });
    if (btnSelect) btnSelect->onClick.AddListener([this] { OnBtnSelectClick(); });
    if (btnMenu) btnMenu->onClick.AddListener([this] { OnBtnMenuClick(); });
}

// Does not check the range; Browse does that before calling. With 3 guns, index 0 turns Back off,
// index 2 turns Next off, and index 1 leaves both on. The count is a signed int, so an empty list
// gives 0 < -1, which is false, rather than a wrapped huge number.
void ScreenSelect::SetIndex(int index) {
    gunIndex = index;
    int count = gunAsset ? static_cast<int>(gunAsset->dataList.size()) : 0;
    if (btnBack) {
        btnBack->interactable = index > 0;
        btnBack->UpdateLook();
    }
    if (btnNext) {
        btnNext->interactable = index < count - 1;
        btnNext->UpdateLook();
    }
}

// Keeps the address of the record, so it must outlive its time on show and be the catalogue's own
// entry: MarkShownCard compares addresses, and a copy would match no card. It leaves gunIndex
// alone, so a caller that changes guns sets the index first, as Browse does.
void ScreenSelect::SetData(const GunData& data) {
    gunData = &data;
    if (tmpName) tmpName->text = data.gunName;
    if (firstName) firstName->text = data.firstName;
    if (tmpOrigin) tmpOrigin->text = data.gunInfo.manufacturer;
    if (tmpYear) tmpYear->text = data.gunInfo.year;
    if (imgGun) {
        imgGun->sprite = data.sprite;
        imgGun->SetEnabled(data.sprite != nullptr);  // no picture rather than a blank box
    }
    DataUser* user = CurrentProfile(world());
    // With no profile the gun counts as unlocked, the opposite of the menu's choice for the
    // machine-gun mode.
    isUnlock = !user || user->IsUnlock(data.gunType);
    if (objLock) objLock->SetActive(!isUnlock);
    if (!isUnlock) ShowAdsCounter();
    ShowSelectCaption();
    MarkShownCard();
    // The new texts are laid out in this frame.
    if (rooTf) UiSystem::Of(world()).RebuildLayoutImmediate(*rooTf);
}

void ScreenSelect::ShowAdsCounter() {
    DataUser* user = CurrentProfile(world());
    if (!tmpAds || !gunData || !user) return;
    tmpAds->text = AdsCounterText(user->GetNumberAds(gunData->gunType), gunData->numberAds);
}

// A step past either end is dropped before anything changes, so there is no click sound either. At
// index 0, a step of -1 gives -1 and returns.
void ScreenSelect::Browse(int step) {
    if (!gunAsset) return;
    int index = gunIndex + step;
    if (index < 0 || index >= static_cast<int>(gunAsset->dataList.size())) return;
    SetIndex(index);
    SetData(gunAsset->dataList[static_cast<size_t>(gunIndex)]);
    PlayClickSound(world());
}

void ScreenSelect::OnBtnNextClick() {
    Browse(+1);
}

void ScreenSelect::OnBtnBackClick() {
    Browse(-1);
}

void ScreenSelect::OnShow() {
    ScreenBase::OnShow();
    if (gunAsset) {
        const auto& records = gunAsset->dataList;
        // An empty gunItems marks the first show. Later shows reuse the cards and call SetData
        // again, so each one is refilled from its record; card i stays paired with record i.
        if (gunItems.empty()) {
            PoolManager* pool = PoolManager::Instance(world());
            for (size_t i = 0; i < records.size() && pool; ++i) {
                Transform* card = pool->SpawnObject(itemTemplate.get());
                if (!card) break;
                if (content) card->SetParent(&content->transform(), false);
                card->SetLocalPosition({0, 0, 0});
                card->SetLocalScale({1, 1, 1});
                HandGunItem* item = card->gameObject().GetComponent<HandGunItem>();
                if (!item) {
                    Debug::LogError("ScreenSelect: the item template has no HandGunItem");
                    break;
                }
                item->SetData(static_cast<int>(i), records[i]);
                gunItems.push_back(item);
            }
        } else {
            for (size_t i = 0; i < gunItems.size() && i < records.size(); ++i)
                if (HandGunItem* item = gunItems[i].get()) item->SetData(static_cast<int>(i), records[i]);
        }
        // Needed after the cards exist: the SetData call in OnInit ran while gunItems was still
        // empty and could mark nothing.
        MarkShownCard();
    }
    UIManager* ui = UIManager::Instance(world());
    Reachability* net = Platform(world()).reachability;
    if (ui && net && !net->HasNetwork())
        if (PopupInternetConnection* popup = ui->popupInternetConnection.get()) popup->OnShow();
    Preferences& prefs = Storage::Of(world()).prefs();
    // A stored 1 asks for the rating popup. It is moved to 2 before the popup opens, so the next
    // show does not ask again unless something sets it back to 1.
    if (prefs.GetInt("show_rate", 0) == 1) {
        prefs.SetInt("show_rate", 2);
        prefs.SetInt("show_ads_af_rate_cf", 0);
        if (ui) ui->ShowPopup<RateUs>();
    }
}

void ScreenSelect::OnBtnSelectClick() {
    if (!gunData) return;
    // The ad callbacks hold a Ref instead of a bare pointer and test it when they run, as this
    // screen may be gone by then. They also read gunData at that moment, so they act on the gun
    // shown when the ad ends.
    Ref<ScreenSelect> self(this);
    if (isUnlock) {
        ShowAdBreak(world(), "select_gun", [self] {
            ScreenSelect* s = self.get();
            if (!s || !s->gunData) return;
            OpenGunInGame(s->world(), *s->gunData);
            PlayClickSound(s->world());
            if (AnalyticsManager* analytics = AnalyticsManager::instance(s->world()))
                analytics->LogWeapon(AnalyticsEvent::HANDGUN_SELECTED, s->gunData->gunName);
        });
        return;
    }
    ShowRewardedAd(world(), "unlock_gun", [self, w = &world()] {
        ScreenSelect* s = self.get();
        DataUser* user = CurrentProfile(*w);
        if (!s || !s->gunData || !user) return;
        // The profile decides whether this ad completed the unlock. If not, the counter is redrawn
        // with the new count; if so, the lock goes and the caption changes, but the gun does not
        // open until the button is pressed again.
        s->isUnlock = user->UnlockGun(s->gunData->gunType);
        if (s->objLock) s->objLock->SetActive(!s->isUnlock);
        if (!s->isUnlock) s->ShowAdsCounter();
        s->ShowSelectCaption();
    });
}

// SELECT takes an unlocked gun; on a locked one the same button plays the unlocking ad.
void ScreenSelect::MarkShownCard() {
    for (const Ref<HandGunItem>& ref : gunItems)
        if (HandGunItem* item = ref.get())
            if (GameObject* frame = item->objSelected.get()) frame->SetActive(item->gunData == gunData);
}

void ScreenSelect::ShowSelectCaption() {
    Text* caption = btnSelect ? btnSelect->gameObject().GetComponentInChildren<Text>() : nullptr;
    if (caption) caption->text = isUnlock ? kSelectCaption : kUnlockCaption;
}

void ScreenSelect::OnBtnMenuClick() {
    World* w = &world();
    ShowAdBreak(world(), "back_home", [w] { w->scenes().LoadScene("Menu"); });
}

void ScreenSelect::OnBtnSettingClick() {
    if (UIManager* ui = UIManager::Instance(world()))
        if (PopupSetting* setting = ui->GetPopup<PopupSetting>()) setting->SetRotatePanel(false)->OnShow();
    PlayClickSound(world());
}

void ScreenSelect::OnShowUnlockMode() {
    // By name: the new-mode popup belongs to the challenge screens.
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    auto it = ui->dicPopups.find("PopupNewModeUnlock");
    if (it != ui->dicPopups.end() && it->second) it->second->OnShow();
}

// With no gun on show or no profile, the panel keeps its present state.
void ScreenSelect::UpdateUnlockMode() {
    DataUser* user = CurrentProfile(world());
    if (unlockPanel && gunData && user)
        unlockPanel->SetActive(user->IsThisGunHasUnactivePiece(gunData->gunType));
}

}  // namespace brasslyn
