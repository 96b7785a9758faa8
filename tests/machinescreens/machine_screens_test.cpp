// The machine-gun scene's screens through the real scene and prefabs: the carousel's ends, the
// unlock counter, the list cards, the shooting panel's zoom and reload prompt, the reset on leaving,
// the weather switched off on the way home and the shake switch.
#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "game/feedback/shake_detect.h"
#include "game/machinegun/btn_shoot.h"
#include "game/machinegun/input_manager_machine.h"
#include "game/machinescreens/mc_popup_remove_ads.h"
#include "game/machinescreens/mc_popup_setting.h"
#include "game/machinescreens/mc_popup_win_lose.h"
#include "game/machinescreens/mc_screen_home.h"
#include "game/screens/popup_setting.h"
#include "game/screens/rate_us.h"
#include "tests/machinescreens/machine_fixture.h"

namespace brasslyn::testing {
namespace {

// Index 0 is already on show after opening, so ten taps on next walk through the other ten guns of
// the eleven. Each stop is compared with its catalogue entry, so a reordered catalogue still
// passes while a changed gun count stops the test at once.
TEST(MachineScreens, TheCarouselShowsEachGunAndStopsAtBothEnds) {
    MachineScene s;
    s.Open();
    const auto& guns = s.machineCatalogue().dataList;
    ASSERT_EQ(guns.size(), 11u);
    EXPECT_TRUE(s.select->isShowing);
    // The carousel opens at index 0, where there is nothing to go back to; next must be live or
    // the walk below could not start.
    EXPECT_FALSE(s.select->btnBack->interactable);
    EXPECT_TRUE(s.select->btnNext->interactable);
    EXPECT_EQ(s.select->machineGunItems.size(), guns.size()) << "one list card per gun";

    for (int i = 1; i < 11; ++i) {
        s.Tap(s.select->btnNext);
        ASSERT_EQ(s.select->gunIndex, i);
        EXPECT_EQ(s.select->tmpName->text, guns[i].gunName);
        EXPECT_EQ(s.select->firstName->text, guns[i].firstName);
        EXPECT_EQ(s.select->tmpOrigin->text, guns[i].gunInfo.manufacturer);
        EXPECT_EQ(s.select->tmpYear->text, guns[i].gunInfo.year);
        // The lock depends only on the ad price here, because this test never unlocks a gun. With
        // an unlock stored, a gun with a price could show no lock.
        EXPECT_EQ(s.select->objLock->activeSelf(), guns[i].numberAds > 0) << guns[i].gunName;
    }
    EXPECT_FALSE(s.select->btnNext->interactable);
    EXPECT_TRUE(s.select->btnBack->interactable);
    s.Tap(s.select->btnNext);  // disabled: no wrap to the first gun
    EXPECT_EQ(s.select->gunIndex, 10);

    // One preview at a time, under the holder, for the gun on show.
    GameObject* holder = s.select->objSpriteTf.get();
    ASSERT_NE(holder, nullptr);
    // Ten guns have been browsed by now, so a preview left behind at any step would push the count
    // above 1.
    EXPECT_EQ(holder->transform().childCount(), 1);
    EXPECT_TRUE(s.select->objSprite && s.select->objSprite->transform().parent() == &holder->transform());
}

// The counter is followed through the carousel's select button: one stored ad, then two earned
// rewards, then an ad on another gun that earns nothing. The label shows ads watched against ads
// needed, and the lock goes only when the two are equal.
TEST(MachineScreens, AGunNeedingThreeAdsCountsEachRewardAndUnlocksAtTheThird) {
    MachineScene s;
    s.AdsReady(AdKind::Rewarded);
    s.Open();
    const auto& guns = s.machineCatalogue().dataList;
    int mg5 = 6;
    ASSERT_EQ(guns[mg5].numberAds, 3);
    // One ad already watched, as a stored profile would say.
    s.profile().UnlockMachineGun(guns[mg5].gunType);
    // The stored ad is added while the carousel is still at gun 0, so arriving at index 6 has to
    // build its label from the profile: 1 of 3.
    s.BrowseTo(mg5);
    EXPECT_EQ(s.select->tmpAds->text, "Watch ads to unlock (1/3)");

    s.Tap(s.select->btnSelect);
    // The reward is due about 1.2 s after the tap, so 1.6 s leaves some margin without reaching a
    // second ad.
    s.Seconds(1.6);  // the ad runs 1 s; the reward is paid 0.2 s later
    EXPECT_EQ(s.select->tmpAds->text, "Watch ads to unlock (2/3)");
    EXPECT_TRUE(s.select->objLock->activeSelf());
    EXPECT_EQ(s.AdRequests("unlock_gun"), 1);

    s.Tap(s.select->btnSelect);
    s.Seconds(1.6);
    EXPECT_FALSE(s.select->objLock->activeSelf());
    // One stored ad and two rewards make 1 + 2 = 3, the price of this gun, so the profile reports
    // it unlocked only now.
    EXPECT_TRUE(s.profile().IsMachineGunUnlock(guns[mg5].gunType));
    EXPECT_TRUE(s.select->isShowing) << "the unlocking press does not open the gun";

    // A reward that is not earned counts nothing.
    int bren = 1;
    s.BrowseTo(bren);
    // Switched only after both paid ads, because it decides the outcome of the ads that follow.
    // The ad still runs, but the count must stay at 0 of 1.
    s.fakes.ads.script.rewardEarned = false;
    s.Tap(s.select->btnSelect);
    s.Seconds(1.6);
    EXPECT_EQ(s.select->tmpAds->text, "Watch ads to unlock (0/1)");
    EXPECT_FALSE(s.profile().IsMachineGunUnlock(guns[bren].gunType));
}

// The same card is tapped twice: locked, it asks for a rewarded ad; unlocked, it selects the gun
// behind an interstitial. Both ad kinds are made ready before the scene opens.
TEST(MachineScreens, ListCardsUnlockWithTheirOwnPlacementAndLogBeforeTheAd) {
    MachineScene s;
    s.AdsReady(AdKind::Rewarded);
    s.AdsReady(AdKind::Interstitial);
    s.Open();
    MachineGunItem* bren = s.select->machineGunItems[1].get();
    ASSERT_NE(bren, nullptr);
    EXPECT_TRUE(bren->objectLock->activeSelf());
    s.TapObject(bren->gameObject());
    s.Seconds(1.6);
    // The cards use their own placement name; the carousel's select button asks under
    // "unlock_gun", so the two ways to unlock can be told apart in the requests.
    EXPECT_EQ(s.AdRequests("unlock_machine_gun"), 1);
    EXPECT_FALSE(bren->objectLock->activeSelf());

    // Unlocked now: the event is logged at the tap, before the interstitial has closed.
    s.TapObject(bren->gameObject());
    EXPECT_EQ(s.AdRequests("select_machine_gun"), 1);
    EXPECT_EQ(s.CountAnalytics("machinegun_selected"), 1);
    EXPECT_TRUE(s.select->isShowing) << "the interstitial is still up";
    // The gun opens only once the interstitial is over, so the wait has to outlast the ad before
    // the screens are checked.
    s.Seconds(1.5);
    EXPECT_FALSE(s.select->isShowing);
    EXPECT_TRUE(s.inGame->isShowing);
    ASSERT_TRUE(s.player().gunControllerMachine);
    EXPECT_EQ(s.player().gunType, GunType::BREN);
}

TEST(MachineScreens, TheLevelPopupsLeadHomeAndTheRemoveAdsPanelBouncesInAndOut) {
    // Nothing in the mode opens these; they work when something does.
    MachineScene s;
    s.Open();
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    s.mui->ShowPopup<McPopupWin>();
    s.TapHandler("McPopupWin", "OnBtnNextClick");
    auto* home = s.mui->GetScreen<McScreenHome>();
    EXPECT_TRUE(home->isShowing);
    EXPECT_FALSE(s.inGame->isShowing);
    EXPECT_FALSE(s.player().gameObject().activeSelf()) << "the gun is out of sight behind home";
    s.TapHandler("McScreenHome", "OnBtnSelectClick");
    EXPECT_TRUE(s.select->isShowing);
    // Going home deactivated the player object, so the way back to the selection has to activate
    // it again or the next gun opened would stay invisible.
    EXPECT_TRUE(s.player().gameObject().activeSelf());

    auto* ads = s.mui->GetPopup<McPopupRemoveAds>();
    Transform& panel = ads->tfContent->transform();
    // The handler is called directly, and the panel must start from scale 0 in the same call,
    // before a frame has run, for the bounce in to grow from nothing.
    ads->OnShow();
    EXPECT_FLOAT_EQ(panel.localScale().x, 0);
    s.Seconds(0.8);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1);
    s.TapHandler("McPopupRemoveAds", "OnBtnCloseClick");
    // The popup goes on catching touches until the panel has shrunk to 0, so a tap during the
    // animation does not reach what lies under it.
    EXPECT_TRUE(ads->canvasGroup->blocksRaycasts) << "still bouncing out";
    s.Seconds(0.7);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0);
    EXPECT_FALSE(ads->canvasGroup->blocksRaycasts);
}

TEST(MachineScreens, HoldingTheFireButtonFiresHidesTheHintAndCountsTheRoundsDown) {
    MachineScene s;
    s.Open();
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    McInGameShoot* panel = s.inGame->inGameShoot.get();
    EXPECT_TRUE(s.inGame->tutorialGO->activeSelf());
    EXPECT_EQ(panel->txtRounds->text, "30");
    // The point is looked up once and used for both press and release, so the hold begins and ends
    // at the same place on the button.
    std::optional<Vec2> at = LocateOnScreen(*s.world, panel->btnShoot->gameObject());
    ASSERT_TRUE(at);
    s.world->input().QueuePointerDown(*at);
    s.Seconds(0.5);
    s.world->input().QueuePointerUp(*at);
    // The release is only queued; these frames let it be handled before the shots are counted, so
    // the count and the label describe the same moment.
    s.Frames(2);
    EXPECT_FALSE(s.inGame->tutorialGO->activeSelf()) << "the first press takes the hint away";
    int shots = static_cast<int>(s.world->trace().CapturedOf("shot").size());
    EXPECT_GE(shots, 4);  // AK-47: one shot every 0.1 s
    // Worked out from the shots really traced, so one shot more or less in the half second does
    // not matter: five shots leave "25".
    EXPECT_EQ(panel->txtRounds->text, std::to_string(30 - shots));
    // Five shots in half a second: the screen flash stops at three in a second.
    EXPECT_EQ(s.world->trace().CapturedOf("flash").size(), 3u);
    // The hint is back for the next gun.
    s.TapHandler("McScreenInGame", "OnBtnHomeClick");
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    EXPECT_TRUE(s.inGame->tutorialGO->activeSelf());
}

// Leaving is tried twice from a disturbed state: through the home button while zoomed with the
// fire button blocked, then by hiding the screen in code while the reload prompt is up. Both times
// the panel must come back to its resting state.
TEST(MachineScreens, ZoomHidesTheButtonsAndLeavingResetsThePanel) {
    MachineScene s;
    s.Open();
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    ASSERT_TRUE(s.inGame->isShowing);
    McInGameShoot* panel = s.inGame->inGameShoot.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(InputManagerMachine::Instance(*s.world)->gameObject().activeSelf())
        << "touches reach the gun";

    s.TapHandler("McInGameShoot", "OnBtnZoomClick");
    EXPECT_FALSE(panel->groupButton->activeSelf());
    EXPECT_TRUE(panel->btnShoot->gameObject().activeInHierarchy()) << "the fire button stays";
    s.Seconds(0.15);
    // Zooming in shrinks the orthographic size from 5 to 3.5, and the change has to be complete
    // within the 0.15 s waited.
    EXPECT_FLOAT_EQ(s.camera().orthographicSize(), 3.5f);

    // The gun blocks its fire button (a cover open, say), then the player goes home zoomed in.
    s.events().fireEnabled.Invoke(false);
    EXPECT_FALSE(panel->btnShoot->isEnable);
    s.TapHandler("McScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    EXPECT_TRUE(s.select->isShowing);
    EXPECT_FALSE(s.inGame->isShowing);
    EXPECT_FLOAT_EQ(s.camera().orthographicSize(), 5.0f);
    EXPECT_FALSE(panel->isZoom);
    EXPECT_TRUE(panel->groupButton->activeSelf());
    // The block came from an event of the gun that is now gone, so leaving has to lift it;
    // otherwise the next gun would open with a dead fire button.
    EXPECT_TRUE(panel->btnShoot->isEnable);
    GunControllerMachine* gun = s.player().gunControllerMachine.get();
    // A destroyed gun and an inactive one both count as cleared, so the test does not depend on
    // which of the two the game does.
    EXPECT_TRUE(!gun || !gun->gameObject().activeInHierarchy()) << "the gun is cleared";
    EXPECT_FALSE(InputManagerMachine::Instance(*s.world)->gameObject().activeSelf());
    EXPECT_TRUE(s.select->objSpriteTf->activeSelf()) << "the preview shows again";

    // The reload prompt is modal (home is under it), so only a hide by code meets it: it goes too.
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    s.events().reloadShown.Invoke();
    EXPECT_TRUE(panel->IsReloadShown());
    // The prompt brings a medium-rectangle ad with it. The two are checked as a pair because
    // hiding the screen must take both away, or the ad would stay over the selection.
    EXPECT_TRUE(AdsManager::instance(*s.world)->isMRecShowing);
    s.mui->HideScreen<McScreenInGame>();
    EXPECT_FALSE(panel->IsReloadShown());
    EXPECT_FALSE(AdsManager::instance(*s.world)->isMRecShowing);
}

// The prompt is raised through the gun's event instead of by emptying a magazine, which keeps the
// test to the button: it must request the ad break under "reload" and close the prompt.
TEST(MachineScreens, TheReloadButtonAsksForItsBreakAndClosesThePrompt) {
    MachineScene s;
    s.Open();
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    McInGameShoot* panel = s.inGame->inGameShoot.get();
    s.events().reloadShown.Invoke();
    s.Frames(1);
    s.TapHandler("McInGameShoot", "OnBtnReloadClick");
    s.Frames(2);
    EXPECT_EQ(s.AdRequests("reload"), 1);
    EXPECT_FALSE(panel->IsReloadShown());
    EXPECT_EQ(s.CountTrace("reloadPrompt", "ev", "reloadPrompt"), 2);  // shown, hidden
}

TEST(MachineScreens, HomeSwitchesTheWeatherOffAndHidesItsPanel) {
    MachineScene s;
    s.Open();
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    RectTransform* weather = s.inGame->rtfWeatherBtn.get();
    ASSERT_NE(weather, nullptr);
    // The hidden panel sits exactly its own width to the side, and 0 is the open position. Reading
    // the width from the layout keeps the test valid if the panel is resized.
    float hidden = weather->sizeDelta().x;
    EXPECT_FLOAT_EQ(weather->anchoredPosition().x, hidden);

    s.TapHandler("McScreenInGame", "OnBtnWeatherClick");
    s.Seconds(0.2);
    EXPECT_TRUE(s.inGame->isShowWeather);
    EXPECT_FLOAT_EQ(weather->anchoredPosition().x, 0);
    s.TapHandler("CamEffect", "OnBtnRainClick");
    s.Seconds(1.5);
    CamEffect* effects = s.inGame->camEffect.get();
    ASSERT_TRUE(effects->isRain);
    EXPECT_EQ(effects->imgRain->sprite, effects->spriteSelect);

    s.TapHandler("McScreenInGame", "OnBtnHomeClick");
    // Opening was given 0.2 s to slide, but leaving gets two frames, so the panel must be back in
    // its hidden position almost at once.
    s.Frames(2);
    EXPECT_FALSE(s.inGame->isShowWeather);
    EXPECT_FLOAT_EQ(weather->anchoredPosition().x, hidden);
    EXPECT_EQ(effects->imgRain->sprite, effects->spriteRainNormal);
    EXPECT_FALSE(effects->rain && effects->rain->enabled()) << "the overlay is off";
}

TEST(MachineScreens, TheFirstShakePressSwitchesTheDetectorOn) {
    MachineScene s;
    s.Open();
    ShakeDetect* detector = s.inGame->shakeDetect.get();
    ASSERT_NE(detector, nullptr);
    // The detector and the screen's switch must both start off. If they disagreed, the first press
    // would flip the switch without changing what the detector does.
    EXPECT_FALSE(detector->enabled());
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    s.Tap(s.inGame->btnShake);
    EXPECT_TRUE(s.inGame->isShakeOn);
    EXPECT_TRUE(detector->enabled());
    EXPECT_EQ(s.inGame->imgShake->sprite, s.inGame->spriteShakeOn);
    s.Tap(s.inGame->btnShake);
    EXPECT_FALSE(detector->enabled());
    EXPECT_EQ(s.inGame->imgShake->sprite, s.inGame->spriteShakeOff);
}

TEST(MachineScreens, TheSettingsButtonsOpenTheSettingsPopupStraightOrTilted) {
    MachineScene s;
    s.Open();
    PopupSetting* setting = s.mui->GetPopup<PopupSetting>();
    ASSERT_NE(setting, nullptr);
    s.TapHandler("McScreenSelect", "OnBtnSettingClick");
    EXPECT_TRUE(setting->canvasGroup->blocksRaycasts);
    // Both screens open the same popup object, so the angle has to be set at each opening: 0 from
    // the selection, about 1 from the shooting screen.
    EXPECT_FLOAT_EQ(setting->tfPanel->transform().localRotation().ToEuler().z, 0);
    // Closed first, since the open popup blocks raycasts and would take the tap meant for the
    // select button.
    s.Tap(setting->btnClose);
    s.Tap(s.select->btnSelect);
    s.Frames(2);
    s.TapHandler("McScreenInGame", "OnBtnSettingClick");
    EXPECT_TRUE(setting->canvasGroup->blocksRaycasts);
    EXPECT_NEAR(setting->tfPanel->transform().localRotation().ToEuler().z, 1, 1e-3);

    // Its rate button opens this scene's rating popup and leaves the handgun scene's state alone.
    s.TapHandler("PopupSetting", "OnBtnRateClick");
    RateUs* rate = s.mui->GetPopup<RateUs>();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->canvasGroup->blocksRaycasts);
    // The handgun scene's manager does not exist here, even as an inactive object, so the rate
    // button has to find its popup without it.
    EXPECT_EQ(s.world->FindObjectOfType<UIManager>(true), nullptr);
    EXPECT_FALSE(s.prefs().HasKey("Full_Tutorial"));
}

TEST(MachineScreens, TheModesOwnSettingsPopupSwitchesThePlayerAndTheMusic) {
    MachineScene s;
    s.Open();
    McPopupSetting* popup = s.mui->GetPopup<McPopupSetting>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->toggleEffect->isOn());
    EXPECT_FALSE(popup->toggleInfinity->isOn());
    popup->OnShow();
    // Touch input for the gun is switched off while the popup is up, so that working the toggles
    // does not also work the gun; closing switches it on again.
    EXPECT_FALSE(InputManagerMachine::Instance(*s.world)->gameObject().activeSelf());
    s.Tap(popup->toggleInfinity);
    EXPECT_TRUE(s.player().isReload);
    s.Tap(popup->toggleShake);
    EXPECT_FALSE(s.player().isShake) << "the shake switch also switches tilt fire";
    // The value is read before the tap and compared for a change, so the test holds whichever way
    // the music setting starts.
    bool music = s.profile().HasMusic();
    s.Tap(popup->toggleSound);
    EXPECT_NE(s.profile().HasMusic(), music) << "the sound switch writes the music setting";
    s.TapHandler("McPopupSetting", "OnBtnCloseClick");
    EXPECT_TRUE(InputManagerMachine::Instance(*s.world)->gameObject().activeSelf());
}

TEST(MachineScreens, OfflineTheConnectionPopupCoversTheSelectionUntilTheNetworkReturns) {
    MachineScene s;
    // Set before the scene opens, so the popup must appear from the state at opening and not from
    // a later loss of the network.
    s.fakes.device.network = NetworkReachability::NotReachable;
    s.Open();
    PopupInternetConnection* net = s.mui->popupInternetConnection.get();
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(net->isShow);
    EXPECT_TRUE(s.select->isShowing);
    s.fakes.device.network = NetworkReachability::ViaLocalAreaNetwork;
    // Nothing is tapped here: the popup has to notice the returned network by itself within two
    // frames.
    s.Frames(2);
    EXPECT_FALSE(net->gameObject().activeSelf());
    s.Tap(s.select->btnNext);
    EXPECT_EQ(s.select->gunIndex, 1) << "the selection takes touches again";
}

}  // namespace
}  // namespace brasslyn::testing
