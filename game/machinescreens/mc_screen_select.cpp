/*
 * Keeps one gun of the catalogue on show and turns presses into a change of gun, an unlock or the
 * opening of the in-game screen. gunIndex and gunMachineData name the same record: Browse moves
 * the index first, then SetData fills the texts, lock and preview from that record. The select
 * press branches on isUnlock, which SetData reads from the profile and the rewarded ad's callback
 * updates. List cards are spawned on the first show and refilled on later ones. gunMachineData
 * points into the catalogue's list, so that list must stay in place while the screen uses it.
 */
#include "game/machinescreens/mc_screen_select.h"

#include <fmt/format.h>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_system.h"
#include "game/base/pool_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/machinescreens/machine_calls.h"
#include "game/machinescreens/machine_gun_item.h"
#include "game/machinescreens/mc_screen_in_game.h"
#include "game/screens/popup_setting.h"
#include "game/screens/screen_calls.h"
#include "game/ui/ui_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(McScreenSelect)
BRASSLYN_UI_HANDLER(McScreenSelect, OnBtnSettingClick)

std::string McScreenSelect::AdsCounterText(int watched, int required) {
    return fmt::format("Watch ads to unlock ({}/{})", watched, required);
}

// The gun is handed over only after ShowScreen has returned a screen. Without the scene's UI
// manager the selection stays up, since nothing has been hidden yet.
void McScreenSelect::OpenGunInGame(World& world, const GunMachineData& data) {
    UIManagerMachine* ui = MachineUi(world);
    if (!ui) return;
    ui->HideScreen<McScreenSelect>();
    if (McScreenInGame* inGame = ui->ShowScreen<McScreenInGame>()) inGame->SetData(data);
}

void McScreenSelect::OnInit() {
    ScreenBase::OnInit();
    gunMachineAsset = MachineCatalogue(world());
    // Run even for a missing or empty catalogue, because it also sets the arrows: count is then 0,
    // so 0 > 0 and 0 < -1 are both false and both arrows go dead.
    SetIndex(0);
    if (gunMachineAsset && !gunMachineAsset->dataList.empty())
        SetData(gunMachineAsset->dataList[static_cast<size_t>(gunIndex)]);
    if (btnNext) btnNext->onClick.AddListener([this] { OnBtnNextClick(); });
    if (btnBack) btnBack->onClick.AddListener([this] { OnBtnBackClick(); });
    if (btnSelect) btnSelect->onClick.AddListener([this] { OnBtnSelectClick(); });
    if (btnBackToMenu) btnBackToMenu->onClick.AddListener([this] { OnBtnBacktoMenuClick(); });
    Debug::LogError("select ok");
}

// Moves the index and the arrows but not the gun's details, so a caller follows it with SetData.
// The range is not checked here. With eleven records, index 0 disables Back and index 10 disables
// Next, as 10 < 10 is false.
void McScreenSelect::SetIndex(int index) {
    gunIndex = index;
    int count = gunMachineAsset ? static_cast<int>(gunMachineAsset->dataList.size()) : 0;
    if (btnBack) {
        btnBack->interactable = index > 0;
        btnBack->UpdateLook();
    }
    if (btnNext) {
        btnNext->interactable = index < count - 1;
        btnNext->UpdateLook();
    }
}

void McScreenSelect::SetData(const GunMachineData& data) {
    gunMachineData = &data;
    if (tmpName) tmpName->text = data.gunName;
    if (firstName) firstName->text = data.firstName;
    if (tmpOrigin) tmpOrigin->text = data.gunInfo.manufacturer;
    if (tmpYear) tmpYear->text = data.gunInfo.year;
    ShowPreview(data);
    DataUser* user = CurrentProfile(world());
    // Without a profile the gun counts as unlocked, so the select button can still open it.
    isUnlock = !user || user->IsMachineGunUnlock(data.gunType);
    if (objLock) objLock->SetActive(!isUnlock);
    if (!isUnlock) ShowAdsCounter();
    // The new texts are laid out in this frame.
    if (rooTf) UiSystem::Of(world()).RebuildLayoutImmediate(*rooTf);
}

void McScreenSelect::ShowPreview(const GunMachineData& data) {
    // The old preview goes before the checks below, so a gun that has no source to copy shows no
    // picture instead of the previous gun's.
    if (GameObject* old = objSprite.get()) world().Destroy(old);
    objSprite.Reset();
    GameObject* holder = objSpriteTf.get();
    if (!holder) return;
    GameObject* source = data.spriteObj ? data.spriteObj.get() : previewTemplate.get();
    if (!source) return;
    GameObject* preview = world().Instantiate(*source, &holder->transform());
    if (!preview) return;
    preview->name = "Preview";
    // The stand-in preview shows the catalogue picture when the record has one.
    if (!data.spriteObj && data.GunSprite)
        if (Image* img = preview->GetComponent<Image>()) img->sprite = data.GunSprite;
    objSprite = preview;
}

void McScreenSelect::ShowAdsCounter() {
    DataUser* user = CurrentProfile(world());
    if (!tmpAds || !gunMachineData || !user) return;
    tmpAds->text =
        AdsCounterText(user->GetMachineGunNumberAds(gunMachineData->gunType), gunMachineData->numberAds);
}

void McScreenSelect::Browse(int step) {
    if (!gunMachineAsset) return;
    int index = gunIndex + step;
    // A step past either end stops here before anything changes: from index 10 of eleven, +1 gives
    // 11, and not even the click sound plays.
    if (index < 0 || index >= static_cast<int>(gunMachineAsset->dataList.size())) return;
    SetIndex(index);
    SetData(gunMachineAsset->dataList[static_cast<size_t>(gunIndex)]);
    PlayClickSound(world());
}

void McScreenSelect::OnBtnNextClick() {
    Browse(+1);
}

void McScreenSelect::OnBtnBackClick() {
    Browse(-1);
}

void McScreenSelect::OnShow() {
    ScreenBase::OnShow();
    // The holder went away with the last hide; the gun on show needs its picture again.
    if (GameObject* holder = objSpriteTf.get()) holder->SetActive(true);
    if (gunMachineAsset) {
        const auto& records = gunMachineAsset->dataList;
        // Cards are made only while the list is empty. If the very first spawn fails, the list
        // stays empty and the next show tries again.
        if (machineGunItems.empty()) {
            PoolManager* pool = PoolManager::Instance(world());
            for (size_t i = 0; i < records.size() && pool; ++i) {
                Transform* card = pool->SpawnObject(itemTemplate.get());
                if (!card) break;
                if (content) card->SetParent(&content->transform(), false);
                card->SetLocalPosition({0, 0, 0});
                card->SetLocalScale({1, 1, 1});
                MachineGunItem* item = card->gameObject().GetComponent<MachineGunItem>();
                if (!item) {
                    Debug::LogError("McScreenSelect: the item template has no MachineGunItem");
                    break;
                }
                item->SetData(0, records[i]);
                machineGunItems.push_back(item);
            }
        } else {
            for (size_t i = 0; i < machineGunItems.size() && i < records.size(); ++i)
                if (MachineGunItem* item = machineGunItems[i].get()) item->SetData(0, records[i]);
        }
    }
    UIManagerMachine* ui = MachineUi(world());
    Reachability* net = Platform(world()).reachability;
    if (ui && net && !net->HasNetwork())
        if (PopupInternetConnection* popup = ui->popupInternetConnection.get()) popup->OnShow();
}

void McScreenSelect::OnHide() {
    ScreenBase::OnHide();
    if (GameObject* holder = objSpriteTf.get()) holder->SetActive(false);
}

void McScreenSelect::OnBtnSelectClick() {
    if (!gunMachineData) return;
    // Both ad callbacks can run after this screen is gone, so they hold a Ref and test it instead
    // of using this.
    Ref<McScreenSelect> self(this);
    if (isUnlock) {
        ShowAdBreak(world(), "select_gun", [self] {
            McScreenSelect* s = self.get();
            if (!s || !s->gunMachineData) return;
            // Read when the break ends, not when the button was pressed, so the gun opened is the
            // one on show at that moment.
            const GunMachineData& data = *s->gunMachineData;
            OpenGunInGame(s->world(), data);
            PlayClickSound(s->world());
            LogMachineGunSelected(s->world(), data.gunName);
        });
        return;
    }
    // The world is captured apart from self because the profile is looked up before the screen is
    // known to be alive. One ad may not be enough: the result of UnlockMachineGun decides, and
    // while it is false the lock stays and the counter text is rewritten.
    ShowRewardedAd(world(), "unlock_gun", [self, w = &world()] {
        McScreenSelect* s = self.get();
        DataUser* user = CurrentProfile(*w);
        if (!s || !s->gunMachineData || !user) return;
        s->isUnlock = user->UnlockMachineGun(s->gunMachineData->gunType);
        if (s->objLock) s->objLock->SetActive(!s->isUnlock);
        if (!s->isUnlock) s->ShowAdsCounter();
    });
}

void McScreenSelect::OnBtnSettingClick() {
    if (UIManagerMachine* ui = MachineUi(world()))
        if (PopupSetting* setting = ui->GetPopup<PopupSetting>()) setting->SetRotatePanel(false)->OnShow();
    PlayClickSound(world());
}

void McScreenSelect::OnBtnBacktoMenuClick() {
    World* w = &world();
    // Captures the world alone, so loading the menu does not depend on this screen still existing
    // when the break ends.
    ShowAdBreak(world(), "back_home", [w] { w->scenes().LoadScene("Menu"); });
}

}  // namespace brasslyn
