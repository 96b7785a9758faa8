// The shooting display following a real Glock, the reload panel, zoom, flash, home and the data sheet.
#include <gtest/gtest.h>

#include "game/feedback/screen_flash.h"
#include "game/feedback/shake_detect.h"
#include "tests/screens/ingame_fixture.h"

namespace brasslyn::testing {
namespace {

// Drives the in-game scene by touch and checks what the player would see after each step. Tests
// start from a fresh InGameScene, usually open a gun to the shooting view, then press controls or
// gun parts and read the display's objects, the stored preferences or the events captured in the
// world's trace. Time passes as the test steps frames, so a wait between a press and its check
// matters: too short a one looks at a slide or fade halfway. Event counts run from the start of
// the scene unless the test clears the trace.
std::string Counter(InGameScene& s) {
    return s.hud->bulletUi->tmpCout->text;
}

TEST(ShootingDisplay, FollowsAGlockBeingLoadedAndFired) {
    InGameScene s;
    s.OpenToShoot(GunType::Glock);
    auto* hud = s.hud;
    // The Glock has a safety and a slide but no barrel latch; nothing is ready yet.
    EXPECT_TRUE(InGameScene::Shown(hud->objLock));
    EXPECT_TRUE(InGameScene::Shown(hud->objReload));
    EXPECT_FALSE(InGameScene::Shown(hud->objLockTrigger));
    // A cover lies over each step still to be done: it goes when the magazine is in, the slide is
    // racked or the safety is off.
    EXPECT_TRUE(InGameScene::Shown(hud->lockCover));
    EXPECT_TRUE(InGameScene::Shown(hud->reloadCover));
    EXPECT_TRUE(InGameScene::Shown(hud->bulletCover));
    EXPECT_EQ(Counter(s), "0");  // an empty gun shows its zero

    // Loads by hand in the same order as Load(), so that the covers can be checked between the
    // steps.
    s.Tap(*s.Part<GunClip>());
    s.Seconds(1.0);
    EXPECT_EQ(Counter(s), "17");
    EXPECT_FALSE(InGameScene::Shown(hud->bulletCover));
    EXPECT_TRUE(InGameScene::Shown(hud->reloadCover)) << "nothing chambered yet";

    // Twelve frames of -40 make a pull of 480 in all.
    s.Drag(*s.Part<GunReloadPart>(), {0, -40}, 12);
    s.Seconds(0.5);
    EXPECT_FALSE(InGameScene::Shown(hud->reloadCover));
    EXPECT_TRUE(InGameScene::Shown(hud->lockCover));
    s.Tap(*s.Part<GlockLock>());
    EXPECT_FALSE(InGameScene::Shown(hud->lockCover));

    // Drops the events of loading, so the flash count and the last "hud" event below belong to
    // this one shot.
    s.world->trace().ClearCaptured();
    s.Fire();
    // 17 less the one fired: racking the slide moved a round to the chamber without taking it off
    // the count.
    EXPECT_EQ(Counter(s), "16");
    auto huds = s.world->trace().CapturedOf("hud");
    ASSERT_FALSE(huds.empty());
    EXPECT_EQ(huds.back()["bullets"], 16);
    EXPECT_EQ(s.Count("flash"), 1);
    EXPECT_FALSE(InGameScene::Shown(hud->panelReload));
}

TEST(ShootingDisplay, TheShotThatEmptiesTheGunOpensTheReloadPanelOnce) {
    InGameScene s;
    s.OpenToShoot(GunType::Glock);
    s.Load();
    // Sixteen of the seventeen rounds: one is left, so the panel must still be closed. The next
    // shot is the one that empties the gun.
    for (int i = 0; i < 16; ++i) s.Fire();
    EXPECT_FALSE(InGameScene::Shown(s.hud->panelReload));
    s.Fire();
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_TRUE(InGameScene::Shown(s.hud->panelReload));
    EXPECT_TRUE(InGameScene::Shown(s.hud->bulletCover));
    EXPECT_EQ(s.CountAd("mrec", "show"), 1) << "the medium rectangle shows with the panel";

    s.Press("InGameShoot", "OnCloseReload");
    s.Seconds(0.3);
    EXPECT_FALSE(InGameScene::Shown(s.hud->panelReload));
    EXPECT_EQ(s.CountAd("mrec", "hide"), 1);

    // A dry pull on the empty gun does not open it again.
    s.Fire();
    EXPECT_FALSE(InGameScene::Shown(s.hud->panelReload));
    EXPECT_EQ(s.CountAd("mrec", "show"), 1);
}

TEST(ShootingDisplay, ZoomIsUndoneByGoingHomeAndHomeCountsTowardsTheRating) {
    InGameScene s;
    s.OpenToShoot(GunType::Glock);
    // The same camera is read before and after leaving: zoom narrows its size to 3.5, and going
    // home must bring back 5.0.
    Camera* cam = Camera::main(*s.world);
    s.Press("InGameShoot", "OnBtnZoomClick");
    s.Seconds(0.2);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.5f);
    EXPECT_FALSE(InGameScene::Shown(s.hud->tfUI));
    EXPECT_EQ(s.hud->imgBtnZoom->sprite, s.hud->spriteZoomOut);

    // The default of 0 also covers a key that was never written.
    EXPECT_EQ(s.prefs().GetInt("show_rate", 0), 0);
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    EXPECT_FALSE(s.screen->isShowing);
    EXPECT_EQ(s.prefs().GetInt("show_rate", 0), 1);
    EXPECT_FALSE(s.player->gunControler->gameObject().activeInHierarchy()) << "the gun is put away";
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
    EXPECT_TRUE(InGameScene::Shown(s.hud->tfUI));
    EXPECT_EQ(s.hud->imgBtnZoom->sprite, s.hud->spriteZoomIn);

    // A second visit with another gun raises the same counter from 1 to 2, so it counts trips home
    // and not guns.
    s.OpenToShoot(GunType::Cz75);
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    EXPECT_EQ(s.prefs().GetInt("show_rate", 0), 2);
}

TEST(ShootingDisplay, WeatherPanelSlidesInAndIsPutAwayOnReset) {
    InGameScene s;
    s.OpenToShoot(GunType::Glock);
    RectTransform* panel = s.hud->rtfWeatherBtn.get();
    // The hidden place is one panel height away from 0. Reading it from the layout keeps the test
    // right if the panel is resized.
    float hidden = panel->sizeDelta().y;
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, hidden);
    s.Press("InGameShoot", "OnBtnWeatherClick");
    s.Seconds(0.2);
    EXPECT_TRUE(s.hud->isShowWeather);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0);
    s.Press("InGameShoot", "OnBtnWeatherClick");
    // Three frames are 0.05 s, so the closing slide may still be under way when the next press
    // turns it round.
    s.Frames(3);
    s.Press("InGameShoot", "OnBtnWeatherClick");  // open again, then leave
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    EXPECT_FALSE(s.hud->isShowWeather);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, hidden);
    // Longer than the 0.2 s that sufficed for a full slide above: one left running would have
    // carried the panel away from its hidden place by now.
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, hidden) << "the slide was stopped";
}

TEST(ShootingDisplay, ShakeSwitchDrivesTheDetectorAndSurvivesLeaving) {
    InGameScene s;
    ShakeDetect* detector = s.world->FindObjectOfType<ShakeDetect>(true);
    EXPECT_FALSE(detector->enabled()) << "off whenever the scene loads";
    s.OpenToShoot(GunType::Glock);
    s.TapUi(*s.hud->btnShake);
    EXPECT_TRUE(s.hud->isShakeOn);
    EXPECT_TRUE(detector->enabled());
    EXPECT_EQ(s.hud->imgShake->sprite, s.hud->spriteShakeOn);
    s.Press("ScreenInGame", "OnBtnHomeClick");
    s.Frames(2);
    // Opening a gun again must keep the switch as the player left it, and the picture must agree
    // with it.
    s.OpenToShoot(GunType::Glock);
    EXPECT_TRUE(s.hud->isShakeOn);
    EXPECT_EQ(s.hud->imgShake->sprite, s.hud->spriteShakeOn);
    s.TapUi(*s.hud->btnShake);
    EXPECT_FALSE(detector->enabled());
    EXPECT_EQ(s.hud->imgShake->sprite, s.hud->spriteShakeOff);
}

TEST(ShootingDisplay, HowToPictureOpensBehindItsBreakAndClosesOnReset) {
    InGameScene s;
    s.OpenToShoot(GunType::Glock);
    // The picture's parent is what opens and closes, so the test watches that object and not the
    // image itself.
    GameObject& overlay = s.hud->imgTut->transform().parent()->gameObject();
    EXPECT_FALSE(overlay.activeSelf());
    s.Press("InGameShoot", "OnBtnTutClick");
    s.Frames(2);
    EXPECT_TRUE(overlay.activeSelf());
    s.Press("InGameShoot", "OnBtnTutCloseClick");
    EXPECT_FALSE(overlay.activeSelf());
}

TEST(ShootingDisplay, EachStandardHandgunShowsItsOwnHowToCard) {
    for (GunType type : {GunType::Beretta92, GunType::Cz75, GunType::Desert, GunType::Ez9, GunType::Glock,
                         GunType::M1991, GunType::MP8, GunType::SteachkinAPS}) {
        SCOPED_TRACE(EnumName(type));
        // A new scene for each gun, so a card left by the previous one cannot pass for this one's.
        InGameScene s;
        s.OpenToShoot(type);
        s.Press("InGameShoot", "OnBtnTutClick");
        s.Frames(2);
        const Sprite* card = s.hud->imgTut->sprite;
        ASSERT_NE(card, nullptr);
        // The expected path is built from the enum's name, so the art folder has to be spelled the
        // same way.
        EXPECT_EQ(card->name, std::string("art/handguns/") + EnumName(type) + "/howto");
        // drawn at the panel's own 16:9, so nothing is squeezed and the texts keep their place
        EXPECT_EQ(card->width * 9, card->height * 16);
    }
}

TEST(FlashScreen, FadesUpAndDownInATenthAndRestartsFromWhereItIs) {
    InGameScene s;
    ScreenFlash* screenFlash = s.screen->gameObject().GetComponentInChildren<ScreenFlash>(true);
    ASSERT_NE(screenFlash, nullptr);
    Image* flash = screenFlash->gameObject().GetComponent<Image>();
    EXPECT_FLOAT_EQ(flash->color.a, 0);
    screenFlash->Flash();
    // Three frames up and three down make the tenth of a second. The peak alpha is 0.75, reached
    // at the turn.
    s.Frames(3);  // 0.05 s
    EXPECT_NEAR(flash->color.a, 0.75f, 1e-4);
    s.Frames(3);
    EXPECT_NEAR(flash->color.a, 0, 1e-4);
    EXPECT_FALSE(screenFlash->isFlashing());

    screenFlash->Flash();
    s.Frames(4);  // on its way down
    // Four frames in, one past the peak: a linear fade would stand near 0.5. The two asserts make
    // sure it is neither at the peak nor already clear.
    float part = flash->color.a;
    ASSERT_GT(part, 0.01f);
    ASSERT_LT(part, 0.74f);
    screenFlash->Flash();
    s.Frames(1);
    EXPECT_GT(flash->color.a, part) << "the second flash fades up from the current alpha";
    // With the frame above that makes seven, one more than a whole flash takes, so the restarted
    // one has ended too.
    s.Frames(6);
    EXPECT_NEAR(flash->color.a, 0, 1e-4);
    EXPECT_EQ(s.Count("flash"), 3);

    // Hidden mid-flash, it is clear when it comes back (a second on, past the limit of three).
    s.Frames(60);
    screenFlash->Flash();
    s.Frames(2);
    ASSERT_GT(flash->color.a, 0.3f);
    // Switching the object off and on within one frame cuts the fade short; the leftover alpha
    // must not stay on the screen.
    screenFlash->gameObject().SetActive(false);
    screenFlash->gameObject().SetActive(true);
    s.Frames(1);
    EXPECT_FLOAT_EQ(flash->color.a, 0);
    EXPECT_FALSE(screenFlash->isFlashing());
}

TEST(PopupInfo, ShowsTheSpecSheetOfTheGunInHandAndSlidesAway) {
    InGameScene s;
    s.OpenToShoot(GunType::Glock);
    PopupInfo* info = s.ui->GetPopup<PopupInfo>();
    s.TapUi(*s.screen->btnInfo);
    // Gives the panel time to slide to its resting place at 0; the same wait after closing takes
    // it out to 1500.
    s.Seconds(0.6);
    EXPECT_TRUE(InGameScene::Visible(*info));
    EXPECT_EQ(info->tmpName->text, "Glock 17");
    EXPECT_EQ(info->tmpType->text, "Type : Semi-automatic pistol");
    EXPECT_EQ(info->tmpMass->text, "Mass : 625 g");
    EXPECT_EQ(info->tmpLength->text, "Length : 202 mm");
    EXPECT_EQ(info->tmpCartridge->text, "Cartridge : 9x19mm Parabellum");
    EXPECT_FLOAT_EQ(info->tfPanel->anchoredPosition().y, 0);

    s.TapUi(*info->btnClose);
    s.Seconds(0.6);
    EXPECT_FALSE(InGameScene::Visible(*info));
    EXPECT_FLOAT_EQ(info->tfPanel->anchoredPosition().y, 1500);
}

TEST(PopupInfo, HidesItselfWhenNoGunIsHeld) {
    InGameScene s;
    // No gun was opened in this scene, so there is no data to show. Visible() needs both full
    // alpha and blocked raycasts.
    PopupInfo* info = s.ui->ShowPopup<PopupInfo>();
    EXPECT_FALSE(InGameScene::Visible(*info));
}

}  // namespace
}  // namespace brasslyn::testing
