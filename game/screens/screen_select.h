#pragma once
// The handgun scene's gun selection: a carousel over the catalogue (no wrap at the ends) and the
// same catalogue as a list of cards. Unlocked guns open in the in-game screen behind an
// interstitial; locked ones count one rewarded ad per press until the catalogue's number is met.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

struct GunData;
class GunAsset;
class HandGunItem;
class World;

class ScreenSelect : public ScreenBase {
    BRASSLYN_CLASS(ScreenSelect, ScreenBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("btnSelect", btnSelect);
        v("btnBack", btnBack);
        v("btnNext", btnNext);
        v("btnMenu", btnMenu);
        v("firstName", firstName);
        v("tmpName", tmpName);
        v("tmpOrigin", tmpOrigin);
        v("tmpYear", tmpYear);
        v("imgGun", imgGun);
        v("objLock", objLock);
        v("tmpAds", tmpAds);
        v("rooTf", rooTf);
        v("unlockPanel", unlockPanel);
        v("content", content);
        v("itemTemplate", itemTemplate);
    }
    Ref<Button> btnSelect, btnBack, btnNext, btnMenu;
    Ref<Text> firstName, tmpName, tmpOrigin, tmpYear;
    Ref<Image> imgGun;
    Ref<GameObject> objLock;
    Ref<Text> tmpAds;
    Ref<RectTransform> rooTf;
    Ref<GameObject> unlockPanel;
    Ref<RectTransform> content;    // where the list cards go
    Ref<GameObject> itemTemplate;  // the card each list entry is spawned from
    const GunData* gunData = nullptr;
    const GunAsset* gunAsset = nullptr;
    int gunIndex = 0;
    std::vector<Ref<HandGunItem>> gunItems;
    bool isUnlock = false;

    void OnInit() override;
    void OnShow() override;
    void SetIndex(int index);
    void SetData(const GunData& data);
    void OnBtnNextClick();
    void OnBtnBackClick();
    void OnBtnSelectClick();
    void OnBtnMenuClick();
    void OnBtnSettingClick();
    void OnShowUnlockMode();
    void UpdateUnlockMode();

    // "Watch ads to unlock (watched/required)".
    static std::string AdsCounterText(int watched, int required);
    // Hides the selection screen and opens the gun in the in-game screen.
    static void OpenGunInGame(World& world, const GunData& data);
    static constexpr const char* kSelectCaption = "SELECT";
    static constexpr const char* kUnlockCaption = "UNLOCK";
    void ShowSelectCaption();
    void MarkShownCard();

  private:
    void ShowAdsCounter();
    void Browse(int step);
};

}  // namespace brasslyn
