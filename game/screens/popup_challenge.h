#pragma once
// The challenge's result: the failed and passed banners, and the board of machine-gun pieces won.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/data/gun_type.h"
#include "game/screens/active_piece.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupChallenge : public PopupBase {
    BRASSLYN_CLASS(PopupChallenge, PopupBase)
  public:
    template <class V>
    void Reflect(V& v) {
        v("panelFailChallenge", panelFailChallenge);
        v("panelPassedChallenge", panelPassedChallenge);
        v("panelGunPart", panelGunPart);
        v("statusTmp", statusTmp);
        v("closeBtn", closeBtn);
        v("defaultPositionPanel", defaultPositionPanel);
        v("activePiecesList", activePiecesList);
        v("failTimeTmp", failTimeTmp);
        v("passedTimeTmp", passedTimeTmp);
    }

    Ref<RectTransform> panelFailChallenge, panelPassedChallenge;
    Ref<RectTransform> panelGunPart;  // scaled from 0 to 1 when shown
    Ref<Text> statusTmp;
    Ref<Button> closeBtn;
    Vec2 defaultPositionPanel{0, -3000};        // where both banners rest
    std::vector<ActivePiece> activePiecesList;  // indexed by pieceID
    Ref<Text> failTimeTmp, passedTimeTmp;       // the player's time on each banner

    static constexpr const char* kUnlockedMachineGun = "You unlocked Machine Gun !";
    static constexpr const char* kNewPiece = "Get new gun piece";

    void Awake() override;
    void OnInit() override;
    // Writes the attempt's time (as the clock shows it) on both banners, before one of them flies in.
    void ShowPlayerTime(const std::string& clock);
    void OnFailChallenge();
    void OnPassedChallenge(GunType gunType);
    void ShowUnlockModeMachine(GunType gunType);
    void UpdateUnlockGunPiece();
    void OnClickClosePanel();

  private:
    Image* PieceImage(int id);
};

}  // namespace brasslyn
