#pragma once
// The handgun scene's screen while a gun is held: the customising view (part types, colours,
// silencer, sight) and the shooting view with its display and the timed challenge. Its full-screen
// flash runs itself (game/feedback/screen_flash.h).
#include <vector>
#include "game/screens/recycle_color_scroller.h"

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/handgun/gun_design_type.h"
#include "game/screens/challenge_mode.h"
#include "game/screens/fake_loading_screen.h"
#include "game/screens/gun_deisgn_ui.h"
#include "game/screens/in_game_shoot.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

struct GunData;
class GunDesign;
class Player;

class ScreenInGame : public ScreenBase {
    BRASSLYN_CLASS(ScreenInGame, ScreenBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("objShoot", objShoot);
        v("objDesign", objDesign);
        v("gunDeisgnUiList", gunDeisgnUiList);
        v("inGameShoot", inGameShoot);
        v("challengeMode", challengeMode);
        v("loadingScreen", loadingScreen);
        v("btnInfo", btnInfo);
        v("recycleColor", recycleColor);
    }

    Ref<GameObject> objShoot, objDesign;
    std::vector<GunDeisgnUi> gunDeisgnUiList;
    Ref<InGameShoot> inGameShoot;
    Ref<ChallengeMode> challengeMode;
    Ref<FakeLoadingScreen> loadingScreen;
    GunDesignType currentType = GunDesignType::none;
    Ref<Button> btnInfo;
    Ref<RecycleColorScroller> recycleColor;

    void Awake() override;
    void OnHide() override;

    // Called by the selection screen right after it shows this screen.
    void SetData(const GunData& data);
    void ShowDesign();
    void ShowShoot();
    void OnSelectType(GunDesignType type);
    void ResetType();
    void HideAll();
    void BackHomeHandle();

    void OnBtnBodyClick();
    void OnBtnReloadClick();
    void OnBtnPipeClick();
    void OnBtnClipClick();
    void OnBtnSilencerClick();
    void OnBtnAimClick();
    void OnBtnLightClick() {}
    void OnBtnRandomClick();
    void OnBtnDoneClick();
    void OnBtnHomeClick();
    void OnBtnSettingClick();
    void OnBtnInfoClick();

    GunDeisgnUi* Entry(GunDesignType type);

  private:
    Player* player();
    // The look editor on the gun and its colour strip (GunDesign, RecycleColorScroller).
    bool DesignHasType(GunDesignType type);
    void DesignSetSilencer();
    void DesignSetAim();
    void ColorsInit();
    void ColorsSetDesignType(GunDesignType type);
    void ColorsReset();
    void ColorsRandom();
};

// The scene's in-game screen, or nullptr.
ScreenInGame* GetScreenInGame(World& world);

}  // namespace brasslyn
