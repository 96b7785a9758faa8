// The timed challenge: its outcome table through real attempts on real guns, the clock text, leaving
// during an attempt, the hand hint and the challenge popups.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/popup_new_mode_unlock.h"
#include "tests/screens/ingame_fixture.h"

namespace brasslyn::testing {
namespace {

// Opens the panel with whichever toggle shows and presses start.
void StartAttempt(InGameScene& s) {
    ChallengeMode* c = s.challenge;
    // Which toggle shows depends on the gun's record: the complete one after a pass, the other one
    // before it.
    Toggle* toggle = InGameScene::Shown(c->challengeUncompleteTgl.get()) ? c->challengeUncompleteTgl.get()
                                                                         : c->challengeCompleteTgl.get();
    s.TapUi(*toggle);
    s.Seconds(0.6);
    // A failed ASSERT in a helper returns from the helper only, so the calling test carries on and
    // may report further failures that follow from this one.
    ASSERT_TRUE(InGameScene::Shown(c->startChallengeBtn.get())) << "start shows once the panel is open";
    s.TapUi(*c->startChallengeBtn);
    ASSERT_TRUE(c->isActiveCountdown);
}

// A returning player's record for the gun, set before its shooting view opens.
void SetRecord(InGameScene& s, GunType gun, bool passed, float best) {
    // The pointer leads into the profile itself, so these writes are what the challenge reads when
    // the view opens, and the tests read the result back through the same call.
    Challenge* record = s.profile->GetChallengeData(gun);
    record->isPassed = passed;
    record->bestTime = best;
}

// FailBanner and PassedBoard are two panels of PopupChallenge, while NewBest is a popup of its
// own. That is why the popup's visibility is checked against two outcomes at once.
enum class Outcome { FailBanner, PassedBoard, NewBest, NoPopup };

struct OutcomeCase {
    // Used as the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    GunType gun;  // Glock's challenge carries a piece (10 s); the CZ 75's does not (10 s)
    bool passedBefore;
    float bestBefore;
    bool shoot;  // false: the clock runs out
    Outcome outcome;
    bool passedAfter;
    // The attempt's time is known only once it has run, so the table says which value to expect:
    // true for the measured time, false for bestBefore unchanged.
    bool bestIsThisAttempt;
};

class ChallengeOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// Runs one attempt and then compares three results of it: the popup that opened, the stored record
// and the challenge panel. The popup animations come last because stepping through them moves time
// on.
TEST_P(ChallengeOutcome, FollowsTheTable) {
    const OutcomeCase& c = GetParam();
    InGameScene s;
    SetRecord(s, c.gun, c.passedBefore, c.bestBefore);
    s.OpenToShoot(c.gun);
    StartAttempt(s);
    if (c.shoot) {
        s.Load();  // the start put the gun back to its start state
        s.Fire();
    } else {
        // A little over the 10 s limit, so the time-out has been handled by the time the checks
        // start.
        s.Seconds(10.2);
    }
    ASSERT_FALSE(s.challenge->isActiveCountdown);
    // Read once the countdown has stopped. On a time-out it is slightly over 10, because the clock
    // is not clamped to the limit, and the texts below are built from this same value.
    float t = s.challenge->timeCount;
    if (c.shoot)
        EXPECT_LT(t, 10.0f);
    else
        EXPECT_GT(t, 10.0f);

    auto* popup = s.ui->GetPopup<PopupChallenge>();
    auto* best = s.ui->GetPopup<PopupNewBest>();
    s.Frames(2);
    EXPECT_EQ(InGameScene::Shown(popup->panelFailChallenge.get()), c.outcome == Outcome::FailBanner);
    EXPECT_EQ(InGameScene::Shown(popup->panelPassedChallenge.get()), c.outcome == Outcome::PassedBoard);
    EXPECT_EQ(InGameScene::Visible(*best), c.outcome == Outcome::NewBest);
    EXPECT_EQ(InGameScene::Visible(*popup),
              c.outcome == Outcome::FailBanner || c.outcome == Outcome::PassedBoard);

    const Challenge* stored = s.profile->GetChallengeData(c.gun);
    // A time-out costs different things: Glock's won piece stays passed, while the CZ 75, with no
    // piece, loses its pass.
    EXPECT_EQ(stored->isPassed, c.passedAfter);
    EXPECT_FLOAT_EQ(stored->bestTime, c.bestIsThisAttempt ? t : c.bestBefore);

    // The panel: the complete toggle once the record is (or was) passed, with the best text.
    bool complete = c.passedBefore || (c.shoot && c.outcome != Outcome::FailBanner);
    EXPECT_EQ(InGameScene::Shown(s.challenge->challengeCompleteTgl.get()), complete);
    EXPECT_EQ(InGameScene::Shown(s.challenge->challengeUncompleteTgl.get()), !complete);
    EXPECT_EQ(s.challenge->warningTmp->text, complete ? s.challenge->BestText() : "Shoot your gun in 10s");
    EXPECT_EQ(s.challenge->timerTmp->text, ChallengeMode::ExecuteTime(t)) << "the clock keeps the final time";
    if (c.outcome == Outcome::FailBanner) {
        EXPECT_EQ(popup->failTimeTmp->text, "Too slow: " + ChallengeMode::ExecuteTime(t) + ". Try again!");
    }
    if (c.outcome == Outcome::PassedBoard) {
        EXPECT_EQ(popup->passedTimeTmp->text, "Your time: " + ChallengeMode::ExecuteTime(t));
    }

    if (c.outcome == Outcome::FailBanner) {
        s.Seconds(2.2);
        EXPECT_FALSE(InGameScene::Visible(*popup)) << "the failed banner flies off and the popup closes";
        EXPECT_FLOAT_EQ(popup->panelFailChallenge->anchoredPosition().y, -3000);
    }
    if (c.outcome == Outcome::PassedBoard) {
        // The waits add up. After 1.6 s the gun panel is at full size with the close button still
        // hidden; 1.8 s later the piece has faded in and the button is there to tap.
        s.Seconds(1.6);
        EXPECT_FLOAT_EQ(popup->panelGunPart->transform().localScale().x, 1);
        EXPECT_EQ(popup->statusTmp->text, "Get new gun piece");
        EXPECT_FALSE(InGameScene::Shown(popup->closeBtn.get()));
        s.Seconds(1.8);
        Image* piece = popup->activePiecesList[0].pieceGO->GetComponent<Image>();
        EXPECT_NEAR(piece->color.a, 1, 1e-4) << "Glock's piece lights up";
        ASSERT_TRUE(InGameScene::Shown(popup->closeBtn.get()));
        s.TapUi(*popup->closeBtn);
        EXPECT_FALSE(InGameScene::Visible(*popup));
    }
}

// The best times are chosen around the length of a load and a shot: 9 is beaten and 2 is not, so a
// change in how long Load or Fire takes can flip rows. On a first pass with a piece the board is
// shown instead of the new best popup, though 9 is beaten there too.
INSTANTIATE_TEST_SUITE_P(
    TimedChallenge, ChallengeOutcome,
    ::testing::Values(
        OutcomeCase{"FirstPassWithAPiece", GunType::Glock, false, 9, true, Outcome::PassedBoard, true, true},
        OutcomeCase{"FasterPassOnAWonPiece", GunType::Glock, true, 9, true, Outcome::NewBest, true, true},
        OutcomeCase{"TimeOutOnAPieceToWin", GunType::Glock, false, 9, false, Outcome::FailBanner, false,
                    false},
        OutcomeCase{"TimeOutOnAWonPiece", GunType::Glock, true, 9, false, Outcome::FailBanner, true, false},
        OutcomeCase{"SlowPassWithoutAPiece", GunType::Cz75, false, 2, true, Outcome::NoPopup, true, false},
        OutcomeCase{"NewBestWithoutAPiece", GunType::Cz75, false, 9, true, Outcome::NewBest, true, true},
        OutcomeCase{"TimeOutAfterAPassWithoutAPiece", GunType::Cz75, true, 2, false, Outcome::NoPopup, false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimedChallenge, WinningTheLastPieceUnlocksTheMachineGuns) {
    InGameScene s;
    // Passes every listed gun except Glock, so the check below shows that a single open piece is
    // enough to keep the mode locked.
    for (GunType gun : s.profile->GetListGunChallenge())
        if (gun != GunType::Glock) s.profile->GetChallengeData(gun)->isPassed = true;
    EXPECT_FALSE(s.profile->IsUnlockMachineMode());
    s.OpenToShoot(GunType::Glock);
    StartAttempt(s);
    s.Load();
    s.Fire();
    s.Seconds(1.2);
    EXPECT_TRUE(s.profile->IsUnlockMachineMode());
    // In the outcome table the same win reads "Get new gun piece"; the last piece replaces that
    // text.
    EXPECT_EQ(s.ui->GetPopup<PopupChallenge>()->statusTmp->text, "You unlocked Machine Gun !");
}

TEST(TimedChallenge, LeavingDuringAnAttemptDropsIt) {
    InGameScene s;
    SetRecord(s, GunType::Glock, false, 9);
    s.OpenToShoot(GunType::Glock);
    StartAttempt(s);
    s.Seconds(1.0);
    EXPECT_NE(s.challenge->timerTmp->text, "00:00:00");
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    EXPECT_FALSE(s.challenge->isActiveCountdown);
    EXPECT_EQ(s.challenge->timerTmp->text, "00:00:00");
    // With the second already played this makes 11 s, past the 10 s limit, so a clock that was
    // still running would have produced its time-out by now.
    s.Seconds(10);
    EXPECT_FALSE(InGameScene::Visible(*s.ui->GetPopup<PopupChallenge>())) << "no result, not even a time-out";
    EXPECT_FALSE(s.profile->GetChallengeData(GunType::Glock)->isPassed);
}

TEST(TimedChallenge, AShotOnAnIdlePanelChangesNothing) {
    InGameScene s;
    SetRecord(s, GunType::Glock, false, 9);
    s.OpenToShoot(GunType::Glock);
    // No attempt was started. The same load and shot wins the first row of the outcome table, so
    // an unchanged record here is down to the idle clock alone.
    s.Load();
    s.Fire();
    EXPECT_EQ(s.gun().bulletCount, 16);
    EXPECT_FALSE(InGameScene::Visible(*s.ui->GetPopup<PopupChallenge>()));
    EXPECT_FALSE(InGameScene::Visible(*s.ui->GetPopup<PopupNewBest>()));
    EXPECT_FALSE(s.profile->GetChallengeData(GunType::Glock)->isPassed);
    EXPECT_FLOAT_EQ(s.profile->GetChallengeData(GunType::Glock)->bestTime, 9);
}

// The order of guns matters. The CZ 75 opens first to show that a gun without a piece does not use
// up the one-time hint, then Glock shows it, and the second Glock visit finds the key already set.
TEST(TimedChallenge, HandHintOnlyTheFirstTimeAPieceGunOpens) {
    InGameScene s;
    EXPECT_FALSE(s.prefs().HasKey("FirstTimeLoadScene"));
    s.OpenToShoot(GunType::Cz75);
    EXPECT_FALSE(InGameScene::Shown(s.challenge->handPanel)) << "no piece to win on this gun";
    EXPECT_FALSE(s.prefs().HasKey("FirstTimeLoadScene"));
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    s.OpenToShoot(GunType::Glock);
    EXPECT_TRUE(InGameScene::Shown(s.challenge->handPanel));
    // The key is written when the hint appears, not when the player dismisses it, so leaving
    // without opening the panel also uses it up.
    EXPECT_TRUE(s.prefs().HasKey("FirstTimeLoadScene"));
    s.TapUi(*s.challenge->challengeUncompleteTgl);
    EXPECT_FALSE(InGameScene::Shown(s.challenge->handPanel)) << "opening the panel hides the hint";
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    s.OpenToShoot(GunType::Glock);
    EXPECT_FALSE(InGameScene::Shown(s.challenge->handPanel));
}

TEST(TimedChallenge, ClockText) {
    // The fields are minutes, seconds and hundredths, and whole hours are dropped: 3725.5 s is 1 h
    // 2 min 5.5 s and reads 02:05:50. 59.99 checks that the hundredths do not round up into the
    // next minute.
    struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},      {1.5f, "00:01:50"},    {65.25f, "01:05:25"},
                 {59.99f, "00:59:99"}, {3599.5f, "59:59:50"}, {3725.5f, "02:05:50"}};
    for (auto& c : cases) EXPECT_EQ(ChallengeMode::ExecuteTime(c.seconds), c.text) << c.seconds;
}

TEST(TimedChallenge, GoalTextWritesTheLimitAsAPlainNumber) {
    InGameScene s;
    // Set directly with no gun opened, which works because GoalText reads the limit at each call.
    // Whole numbers must come out without a decimal point.
    s.challenge->gunChallenge.maxTime = 5;
    EXPECT_EQ(s.challenge->GoalText(), "Shoot your gun in 5s");
    s.challenge->gunChallenge.maxTime = 2.5f;
    EXPECT_EQ(s.challenge->GoalText(), "Shoot your gun in 2.5s");
}

TEST(PopupNewBest, PlaysOneOfItsClipsAndFliesAway) {
    InGameScene s;
    PopupNewBest* popup = s.ui->GetPopup<PopupNewBest>();
    // Cleared before the popup is shown, so the single sound counted below can only be its own.
    s.world->trace().ClearCaptured();
    s.ui->ShowPopup<PopupNewBest>();
    auto sounds = s.world->trace().CapturedOf("sound");
    ASSERT_EQ(sounds.size(), 1u);
    std::string clip = sounds[0]["name"];
    // Either clip may be picked, so the test accepts both and prints the name if it is neither.
    EXPECT_TRUE(clip == "sounds/game/win" || clip == "sounds/game/box_open") << clip;
    EXPECT_FLOAT_EQ(popup->rectBestscore->anchoredPosition().y, -2000);
    EXPECT_TRUE(popup->fxConfect->isPlaying());
    // The banner travels from y -2000 to 2000 over duration; the extra 0.1 s covers the last frame
    // and the closing.
    s.Seconds(popup->duration + 0.1);
    EXPECT_FALSE(InGameScene::Visible(*popup));
    EXPECT_FLOAT_EQ(popup->rectBestscore->anchoredPosition().y, 2000);
}

TEST(PopupNewModeUnlock, PlayNowLoadsTheMachineGunScene) {
    InGameScene s;
    s.ui->ShowPopup<PopupNewModeUnlock>();
    s.world->trace().ClearCaptured();
    s.Press("PopupNewModeUnlock", "OnPlayNow");
    s.Frames(2);
    auto scenes = s.world->trace().CapturedOf("scene");
    ASSERT_FALSE(scenes.empty());
    // The last event is enough whether it reports loading or active, as both carry the scene's
    // index.
    EXPECT_EQ(scenes.back()["index"], 3);
}

}  // namespace
}  // namespace brasslyn::testing
