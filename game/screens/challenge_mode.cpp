/*
 * Runs one timed attempt at a time on a working copy of the gun's record. The shootShown event
 * loads the copy, a toggle opens the panel, and its start button resets the gun and starts the
 * clock. Update adds frame time until a shot or the time limit calls StopCountTimer, which judges
 * the attempt, updates the display and passes the result to ShowUnlockPiece for popups and saving.
 * isActiveCountdown ties these together: it gates both the clock and the judging, so a shot
 * outside an attempt has no effect.
 */
#include "game/screens/challenge_mode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/persist/storage.h"
#include "engine/ui/ui_tween.h"
#include "game/base/gun_events.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/player.h"
#include "game/screens/popup_challenge.h"
#include "game/screens/popup_new_best.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ChallengeMode)
BRASSLYN_UI_HANDLER(ChallengeMode, StartCountTimer)

namespace {
constexpr const char* kFirstTimeLoadScene = "FirstTimeLoadScene";
constexpr float kPanelTime = 0.5f;
constexpr float kClockSlideTime = 0.25f;
constexpr float kClockOpenX = -31;
constexpr float kClockClosedX = 131;

DataUser* Profile(World& world) {
    DataManager* data = DataManager::Instance(world);
    return data ? data->GetData<DataUser>() : nullptr;
}

void Click(World& world) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(AudioType::CLICK);
}

void SetShown(Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}
}  // namespace

void ChallengeMode::Awake() {
    SetupPanel();
}

// The gun's shot stops the clock; opening the shooting view picks the gun's record.
void ChallengeMode::OnEnable() {
    GunEvents& gun = world().Service<GunEvents>();
    onShot_.Listen(gun.shot, [this](int) { StopCountTimer(); });
    onShootShown_.Listen(gun.shootShown, [this](GunType type) { SetGunType(type); });
}

// The callbacks hold this, so both subscriptions end with the enabled state; OnEnable makes them
// again.
void ChallengeMode::OnDisable() {
    onShot_.Reset();
    onShootShown_.Reset();
}

// Runs at Awake and again after each started attempt has closed the panel, so old listeners are
// removed first or one press would be handled twice. They also go before SetIsOn(false), so that
// switching off cannot reach OnToggleChallenge, with its click and its clock slide.
void ChallengeMode::SetupPanel() {
    for (Toggle* toggle : {challengeUncompleteTgl.get(), challengeCompleteTgl.get()}) {
        if (!toggle) continue;
        toggle->onValueChanged.RemoveAllListeners();
        toggle->SetIsOn(false);
        toggle->onValueChanged.AddListener([this](bool isOn) { OnToggleChallenge(isOn); });
    }
    if (Button* start = startChallengeBtn.get()) {
        start->onClick.RemoveAllListeners();
        start->onClick.AddListener([this] { OnStartChallenge(); });
    }
}

void ChallengeMode::SetGunType(GunType type) {
    gunType = type;
    SetChallengeData();
}

void ChallengeMode::SetChallengeData() {
    DataUser* profile = Profile(world());
    const Challenge* record = profile ? profile->GetChallengeData(gunType) : nullptr;
    if (!record) {
        Debug::LogWarning("No challenge record for {}", EnumName(gunType));
        return;
    }
    // Changes from an attempt stay in this copy until SaveChallenge hands it back to the profile.
    gunChallenge = record->Clone();
    ShowChallenge();
}

std::string ChallengeMode::GoalText() const {
    return fmt::format("Shoot your gun in {}s", gunChallenge.maxTime);
}
std::string ChallengeMode::BestText() const {
    return "Best score " + ExecuteTime(gunChallenge.bestTime);
}

void ChallengeMode::ShowChallenge() {
    if (gunChallenge.hasPiece && !gunChallenge.isPassed) {
        SetShown(challengeCompleteTgl.get(), false);
        SetShown(challengeUncompleteTgl.get(), true);
        if (Text* text = warningTmp.get()) text->text = GoalText();
        Preferences& prefs = Storage::Of(world()).prefs();
        // Only the key's presence counts, not the 0 stored under it: the hand appears the first
        // time an unwon piece is shown and not again while the key exists.
        if (!prefs.HasKey(kFirstTimeLoadScene)) {
            OnShowHand();
            prefs.SetInt(kFirstTimeLoadScene, 0);
        }
        return;
    }
    if (Text* text = warningTmp.get()) text->text = gunChallenge.isPassed ? BestText() : GoalText();
    SetShown(challengeCompleteTgl.get(), true);
    SetShown(challengeUncompleteTgl.get(), false);
    if (Text* text = timerTmp.get()) text->text.clear();
}

void ChallengeMode::OnToggleChallenge(bool isOn) {
    Click(world());
    OnHideHand();
    RectTransform* panel = challengePanelRTF.get();
    RectTransform* clock = timerTmp ? timerTmp->GetComponent<RectTransform>() : nullptr;
    if (isOn) {
        if (!panel) return;
        // A quick second press may come while the panel is still moving; the earlier tween is
        // ended so that two do not pull the same scale. The start button and the clock wait for
        // the panel to be fully open.
        Tween::Kill(panel->transform());
        Tween::LocalScaleX(panel->transform(), 1, kPanelTime).OnComplete([this, clock] {
            SetShown(startChallengeBtn.get(), true);
            if (clock) Tween::AnchorPosX(*clock, kClockOpenX, kClockSlideTime);
        });
    } else {
        SetShown(startChallengeBtn.get(), false);
        if (!panel) return;
        Tween::Kill(panel->transform());
        Tween::LocalScaleX(panel->transform(), 0, kPanelTime).OnComplete([clock] {
            if (clock) Tween::AnchorPosX(*clock, kClockClosedX, kClockSlideTime);
        });
    }
}

void ChallengeMode::OnStartChallenge() {
    // Forgets an earlier shot, so that a round count of 0 reported during the reset does not make
    // BulletUi open the reload panel.
    SetFirstShoot(world(), false);
    Click(world());
    ResetWeapon();
    StartCountTimer();
    SetShown(challengeUncompleteTgl.get(), false);
    SetShown(challengeCompleteTgl.get(), false);
    if (RectTransform* panel = challengePanelRTF.get()) {
        Tween::Kill(panel->transform());
        // SetupPanel switches the toggles off without their listeners, so the clock is not slid
        // away while the attempt runs.
        Tween::LocalScaleX(panel->transform(), 0, kPanelTime).OnComplete([this] { SetupPanel(); });
    }
}

void ChallengeMode::StartCountTimer() {
    isActiveCountdown = true;
    timeCount = 0;
    ResumeFrameUpdates();
}

void ChallengeMode::Update() {
    if (!isActiveCountdown) {
        PauseFrameUpdates();  // until the next countdown starts
        return;
    }
    timeCount += world().time().deltaTime();
    if (Text* text = timerTmp.get()) text->text = ExecuteTime(timeCount);
    // The limit itself is already too late, since StopCountTimer passes only t < maxTime. With a
    // limit of 3, a shot at 2.9 passes, one at 3.0 fails, and without a shot the first frame past
    // 3 ends the attempt as failed.
    if (timeCount > gunChallenge.maxTime) StopCountTimer();
}

void ChallengeMode::StopCountTimer() {
    if (!isActiveCountdown) return;
    isActiveCountdown = false;
    float t = timeCount;
    bool isPassed = t < gunChallenge.maxTime;
    // Taken before ShowUnlockPiece can change the flag, so UpdateUI sees the state from before
    // this attempt.
    bool isPassedDataSave = gunChallenge.isPassed;
    newBest = t < gunChallenge.bestTime;
    // Stored before UpdateUI, whose text reads it: with a best of 2.5, a passing shot at 1.84
    // shows "Best score 00:01:84" at once.
    if (newBest) gunChallenge.bestTime = t;
    UpdateUI(isPassedDataSave, isPassed);
    ShowUnlockPiece(gunChallenge.hasPiece, isPassed);
}

void ChallengeMode::UpdateUI(bool isPassedDataSave, bool isPassed) {
    // A challenge passed earlier stays complete on the display even when this attempt was too
    // slow.
    bool complete = isPassedDataSave || isPassed;
    SetShown(challengeCompleteTgl.get(), complete);
    SetShown(challengeUncompleteTgl.get(), !complete);
    if (Text* text = warningTmp.get()) text->text = complete ? BestText() : GoalText();
}

void ChallengeMode::ShowUnlockPiece(bool hasPiece, bool isPassed) {
    UIManager* ui = UIManager::Instance(world());
    if (PopupChallenge* popup = ui ? ui->GetPopup<PopupChallenge>() : nullptr)
        popup->ShowPlayerTime(ExecuteTime(timeCount));
    if (hasPiece) {
        if (!isPassed) {
            if (PopupChallenge* popup = ui ? ui->GetPopup<PopupChallenge>() : nullptr)
                popup->OnFailChallenge();
            return;
        }
        // The first pass saves the flag and announces the piece in place of the new-best popup;
        // later passes reach ShowNewBest below.
        if (!gunChallenge.isPassed) {
            gunChallenge.isPassed = true;
            SaveChallenge();
            if (PopupChallenge* popup = ui ? ui->GetPopup<PopupChallenge>() : nullptr)
                popup->OnPassedChallenge(gunType);
            return;
        }
        ShowNewBest();
        SaveChallenge();
        return;
    }
    ShowNewBest();
    gunChallenge.isPassed = isPassed;
    SaveChallenge();
}

void ChallengeMode::ShowNewBest() {
    if (!newBest) return;
    // Cleared before the popup opens, so one record is announced once.
    newBest = false;
    if (UIManager* ui = UIManager::Instance(world())) ui->ShowPopup<PopupNewBest>();
}

void ChallengeMode::SaveChallenge() {
    if (DataUser* profile = Profile(world())) profile->SaveChallengeData(gunChallenge);
}

void ChallengeMode::HideChallenge() {
    for (Toggle* toggle : {challengeUncompleteTgl.get(), challengeCompleteTgl.get()})
        if (toggle) toggle->SetIsOn(false);
    // Cleared directly instead of through StopCountTimer, so nothing is judged or saved; Update
    // then pauses itself on its next run.
    isActiveCountdown = false;
    if (Text* text = timerTmp.get()) text->text = ExecuteTime(0);
}

std::string ChallengeMode::ExecuteTime(float seconds) {
    // Whole milliseconds first, as a time span keeps them; then minutes, seconds and hundredths.
    long long ms = std::llround(static_cast<double>(std::max(seconds, 0.0f)) * 1000.0);
    char out[16];
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", (ms / 60000) % 60, (ms / 1000) % 60,
                  (ms % 1000) / 10);
    return out;
}

void ChallengeMode::OnShowHand() {
    if (GameObject* hand = handPanel.get()) hand->SetActive(true);
}

void ChallengeMode::OnHideHand() {
    if (GameObject* hand = handPanel.get()) hand->SetActive(false);
}

void ChallengeMode::ResetWeapon() {
    GameManager* game = GameManager::Instance(world());
    Player* player = game ? game->player.get() : nullptr;
    if (GunController* gun = player ? player->gunControler.get() : nullptr) gun->ResetGun();
}

}  // namespace brasslyn
