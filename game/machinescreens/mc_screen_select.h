#pragma once
// The machine-gun scene's gun selection: a carousel over the eleven machine guns (no wrap at the
// ends) with a preview object of the gun on show, and the same catalogue as a list of cards.
// Unlocked guns open in the in-game screen behind an interstitial; locked ones count one rewarded
// ad per press until the catalogue's number is met.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

struct GunMachineData;
class GunMachineAsset;
class MachineGunItem;

class McScreenSelect : public ScreenBase {
    BRASSLYN_CLASS(McScreenSelect, ScreenBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("btnSelect", btnSelect);
        v("btnBack", btnBack);
        v("btnNext", btnNext);
        v("btnSetting", btnSetting);
        v("btnBackToMenu", btnBackToMenu);
        v("firstName", firstName);
        v("tmpName", tmpName);
        v("tmpOrigin", tmpOrigin);
        v("tmpYear", tmpYear);
        v("tmpAds", tmpAds);
        v("objLock", objLock);
        v("rooTf", rooTf);
        v("objSpriteTf", objSpriteTf);
        v("previewTemplate", previewTemplate);
        v("content", content);
        v("itemTemplate", itemTemplate);
    }
    Ref<Button> btnSelect, btnBack, btnNext, btnSetting, btnBackToMenu;
    Ref<Text> firstName, tmpName, tmpOrigin, tmpYear, tmpAds;
    Ref<GameObject> objLock;
    Ref<RectTransform> rooTf;
    Ref<GameObject> objSpriteTf;  // holder of the preview
    Ref<GameObject> objSprite;    // the preview on show: a copy of the record's spriteObj
    // Copied when a record has no spriteObj of its own: an image that shows the record's GunSprite.
    Ref<GameObject> previewTemplate;
    Ref<RectTransform> content;    // where the list cards go
    Ref<GameObject> itemTemplate;  // the card each list entry is spawned from
    const GunMachineAsset* gunMachineAsset = nullptr;
    int gunIndex = 0;
    const GunMachineData* gunMachineData = nullptr;
    bool isUnlock = false;
    std::vector<Ref<MachineGunItem>> machineGunItems;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void SetIndex(int index);
    void SetData(const GunMachineData& data);
    void OnBtnNextClick();
    void OnBtnBackClick();
    void OnBtnSelectClick();
    void OnBtnSettingClick();
    void OnBtnBacktoMenuClick();

    // "Watch ads to unlock (watched/required)".
    static std::string AdsCounterText(int watched, int required);
    // Hides the selection screen and opens the gun in the in-game screen.
    static void OpenGunInGame(World& world, const GunMachineData& data);

  private:
    void ShowAdsCounter();
    void ShowPreview(const GunMachineData& data);
    void Browse(int step);
};

}  // namespace brasslyn
