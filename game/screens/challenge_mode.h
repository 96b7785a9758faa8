#pragma once
// The timed challenge of the shooting view: start resets the gun and starts the clock, the next shot
// stops it, and the attempt passes when the shot came before the gun's time limit. The first pass of
// a gun whose challenge carries a piece awards that piece.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/data/challenge.h"
#include "game/data/gun_type.h"

namespace brasslyn {

class ChallengeMode : public Component {
    BRASSLYN_CLASS(ChallengeMode, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("challengeUncompleteTgl", challengeUncompleteTgl);
        v("challengeCompleteTgl", challengeCompleteTgl);
        v("challengePanelRTF", challengePanelRTF);
        v("startChallengeBtn", startChallengeBtn);
        v("warningTmp", warningTmp);
        v("timerTmp", timerTmp);
        v("handPanel", handPanel);
    }

    Ref<Toggle> challengeUncompleteTgl;  // shown while the gun's piece is still to win
    Ref<Toggle> challengeCompleteTgl;
    Ref<RectTransform> challengePanelRTF;  // opened and closed by its x scale
    Ref<Button> startChallengeBtn;
    Ref<Text> warningTmp;
    Ref<Text> timerTmp;
    Ref<GameObject> handPanel;
    float timeCount = 0;
    bool isActiveCountdown = false;
    Challenge gunChallenge;  // a working copy of the profile record of the gun on show
    GunType gunType = GunType::Astra_900_gold;
    bool newBest = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetGunType(GunType type);
    void SetChallengeData();
    void ShowChallenge();
    void StartCountTimer();
    // Ends the running attempt, if any, and judges it.
    void StopCountTimer();
    // Drops a running attempt without a result.
    void HideChallenge();
    // Seconds as "mm:ss:ff": 65.25 reads 01:05:25.
    static std::string ExecuteTime(float seconds);
    void OnShowHand();
    void OnHideHand();
    void ResetWeapon();

    std::string GoalText() const;
    std::string BestText() const;

  private:
    EventSubscription<int> onShot_;
    EventSubscription<GunType> onShootShown_;

    void SetupPanel();
    void OnToggleChallenge(bool isOn);
    void OnStartChallenge();
    void UpdateUI(bool isPassedDataSave, bool isPassed);
    void ShowUnlockPiece(bool hasPiece, bool isPassed);
    void SaveChallenge();
    void ShowNewBest();
};

}  // namespace brasslyn
