// The settings, rating and remove-ads popups through the real prefabs and taps: every switch and
// what it drives, share, the panel tilt, the star fill, the store threshold and the timings.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/transform.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/input_manager.h"
#include "game/handgun/player.h"
#include "game/screens/app_identity.h"
#include "game/screens/popup_remove_ads.h"
#include "game/screens/popup_setting.h"
#include "game/screens/rate_us.h"
#include "game/screens/screen_select.h"
#include "game/startup/game_manager.h"
#include "tests/screens/menus_fixture.h"

namespace brasslyn::testing {
namespace {

// Each test loads the real handgun screens into a fresh scene, opens a popup, presses its buttons
// by handler name or by button object, and reads the result from flags, sprites, stored data and
// the fake device. The tutorial preference is written before the screens load, because loading
// decides from it which screen comes first. Time moves only as the tests step the world, so
// durations are simulated seconds and do not depend on the machine.
struct PopupScene : MenusWorld {
    PopupScene() {
        prefs().SetInt("Full_Tutorial", 1);
        LoadHandgunScreens();
        setting = ui().GetPopup<PopupSetting>();
        rate = ui().GetPopup<RateUs>();
        player = GameManager::Instance(*world)->player.get();
    }
    // Full opacity is required, so a popup counts as gone from the first step of a fade, not from
    // its end.
    bool Shown(PopupBase& p) { return p.canvasGroup->blocksRaycasts && p.canvasGroup->alpha == 1.0f; }
    // Frames until the popup hides, at most `limit` seconds.
    double SecondsUntilHidden(PopupBase& p, double limit) {
        // The limit ends the loop as well, so a popup that stays open gives about `limit` and
        // fails the caller's check instead of hanging the run. One that is already hidden gives 0.
        int64_t start = world->time().timeMicros;
        while (Shown(p) && world->time().timeMicros - start < SecondsToMicros(limit)) world->StepFixed();
        return static_cast<double>(world->time().timeMicros - start) / 1e6;
    }
    PopupSetting* setting = nullptr;
    RateUs* rate = nullptr;
    Player* player = nullptr;
};

TEST(MenusSettings, EverySwitchFlipsItsLookAndWhatItDrives) {
    struct Case {
        const char* handler;
        std::function<Image*(PopupSetting&)> image;
        // Takes the whole scene because the values live in different places: four on the player,
        // the music flag on the audio manager.
        std::function<bool(PopupScene&)> driven;  // the value the switch drives
        bool startsOn;
    } cases[] = {
        {"OnBtnHapticClick", [](PopupSetting& p) { return p.imgHaptic.get(); },
         [](PopupScene& s) {
             // Sitting inside the getter, this runs at every reading: once on opening and once
             // after each of the two taps.
             EXPECT_EQ(s.player->isShake, s.fakes.device.IsActive());  // the haptics switch follows
             return s.player->isShake;
         },
         true},
        {"OnBtnInfinityClick", [](PopupSetting& p) { return p.imgInfinity.get(); },
         [](PopupScene& s) { return s.player->isReload; }, false},
        {"OnBtnFlashClick", [](PopupSetting& p) { return p.imgFlash.get(); },
         [](PopupScene& s) { return s.player->isFlash; }, true},
        {"OnBtnEffectClick", [](PopupSetting& p) { return p.imgEffect.get(); },
         [](PopupScene& s) { return s.player->isEffect; }, true},
        {"OnBtnMusicClick", [](PopupSetting& p) { return p.imgMusic.get(); },
         [](PopupScene& s) { return AudioManager::Instance(*s.world)->isMusicOn; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        PopupScene s;
        s.ui().GetScreen<ScreenSelect>()->OnBtnSettingClick();
        ASSERT_TRUE(s.Shown(*s.setting));
        Image* img = c.image(*s.setting);
        ASSERT_NE(img, nullptr);
        // The look at opening, whatever the switch's state. For infinity and music, which start
        // off, it is the off look.
        const Sprite* onLook = img->sprite;
        EXPECT_EQ(c.driven(s), c.startsOn);
        // Two taps, away from the starting state and back. Haptics goes on, off, on; music goes
        // off, on, off.
        for (bool expected : {!c.startsOn, c.startsOn}) {
            s.TapHandler("PopupSetting", c.handler);
            EXPECT_EQ(c.driven(s), expected);
            // Music starts off, so after the first tap true != false asks for a changed sprite,
            // and after the second false != false asks for the first one again.
            EXPECT_EQ(img->sprite != onLook, expected != c.startsOn);  // the look follows the flag
        }
    }
}

TEST(MenusSettings, TheMusicIsMutedAtSetUpAndEachPressStoresTheNewState) {
    PopupScene s;
    // Read before any popup is opened or pressed, so the muted state can only come from set-up.
    EXPECT_FALSE(AudioManager::Instance(*s.world)->isMusicOn);
    s.setting->OnShow();
    for (bool on : {true, false}) {
        s.TapHandler("PopupSetting", "OnBtnMusicClick");
        EXPECT_EQ(AudioManager::Instance(*s.world)->isMusicOn, on);
        EXPECT_EQ(s.profile().HasMusic(), on);
        EXPECT_EQ(s.world->trace().CapturedOf("save").back()["key"], "DataUser");
    }
}

TEST(MenusSettings, ThePanelLeansOnlyInGameAndTheGunTakesNoTouchesWhileOpen) {
    PopupScene s;
    Transform& panel = s.setting->tfPanel->transform();
    // The lean is asked for before the popup shows; the setter returns the popup, which lets the
    // calls chain.
    s.setting->SetRotatePanel(true)->OnShow();
    EXPECT_NEAR(panel.localEulerAngles().z, 1.0f, 1e-3);
    EXPECT_FALSE(InputManager::Instance(*s.world)->gameObject().activeSelf());
    s.Tap(s.setting->btnClose);
    EXPECT_FALSE(s.Shown(*s.setting));
    // Closed over the selection screen, touch input to the gun comes back on all the same.
    EXPECT_TRUE(InputManager::Instance(*s.world)->gameObject().activeSelf());
    s.ui().GetScreen<ScreenSelect>()->OnBtnSettingClick();
    // This opening did not ask for the lean, so the one degree from the first must not carry over.
    EXPECT_NEAR(panel.localEulerAngles().z, 0.0f, 1e-3);
}

TEST(MenusSettings, ShareSendsTheStoreLinkAndRateOpensTheRatingOnce) {
    PopupScene s;
    s.setting->OnShow();
    s.TapHandler("PopupSetting", "OnBtnShareClick");
    ASSERT_EQ(s.fakes.device.shares.size(), 1u);
    EXPECT_EQ(s.fakes.device.shares[0].first, "Brasslyn");
    // The identifier follows the message with nothing between them, so the message itself has to
    // end where the identifier belongs.
    EXPECT_EQ(s.fakes.device.shares[0].second, s.setting->shareMes + AppPackageIdentifier());
    EXPECT_FALSE(s.setting->shareMes.empty());
    s.TapHandler("PopupSetting", "OnBtnRateClick");
    EXPECT_TRUE(s.Shown(*s.rate));
    EXPECT_FALSE(s.setting->objBtnRateUs->activeSelf());
}

TEST(MenusRating, StarsFillOneByOneAndRateWaitsForTheFill) {
    PopupScene s;
    s.rate->OnShow();
    EXPECT_FALSE(s.rate->btnRate->interactable);
    s.Tap(s.rate->btnArray[2]);  // the third star
    s.Seconds(0.25);
    EXPECT_FALSE(s.rate->btnRate->interactable);  // five stars take 0.5 s
    // 0.25 + 0.35 = 0.6 s, just past the fill's 0.5 s.
    s.Seconds(0.35);
    EXPECT_TRUE(s.rate->btnRate->interactable);
    for (size_t k = 0; k < s.rate->imgArray.size(); ++k)
        EXPECT_EQ(s.rate->imgArray[k]->sprite, k <= 2 ? s.rate->goldStar : s.rate->silverStar) << k;
    // Opening again starts clean.
    s.rate->OnShow();
    // The popup was not closed in between, so it is OnShow itself that clears the earlier rating.
    EXPECT_EQ(s.rate->rateCount, 0);
    EXPECT_FALSE(s.rate->btnRate->interactable);
    for (auto& img : s.rate->imgArray) EXPECT_EQ(img->sprite, s.rate->silverStar);
}

TEST(MenusRating, OnlyTheTopStarOpensTheStoreAndEveryRatingClosesOnTime) {
    struct Case {
        // A zero-based index into btnArray: 4 is the top star and closes after 0.4 + 0.5 + 0.15 =
        // 1.05 s.
        int star;
        bool opensStore;
        double closesAfter;  // star x 0.1 + 0.5 + 0.15 s
    } cases[] = {{0, false, 0.65}, {3, false, 0.95}, {4, true, 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        PopupScene s;
        s.rate->OnShow();
        s.Tap(s.rate->btnArray[static_cast<size_t>(c.star)]);
        s.Seconds(0.6);
        ASSERT_TRUE(s.rate->btnRate->interactable);
        s.world->input().QueuePointerDown(*LocateOnScreen(*s.world, s.rate->btnRate->gameObject()));
        s.Frames(1);
        // The release is queued but not yet stepped, so the measured time starts just before the
        // game sees the click.
        s.world->input().QueuePointerUp(*LocateOnScreen(*s.world, s.rate->btnRate->gameObject()));
        double closed = s.SecondsUntilHidden(*s.rate, 2.0);
        // Two and a half frames, about 0.04 s, is less than the 0.1 s one star adds, so a
        // neighbouring star's time would fail.
        EXPECT_NEAR(closed, c.closesAfter, 2.5 / 60);
        std::vector<std::string> expected;
        if (c.opensStore) expected.push_back("market://details?id=" + AppPackageIdentifier());
        // Comparing the whole list also proves that lower stars open nothing and the top star
        // opens the store only once.
        EXPECT_EQ(s.fakes.device.urls, expected);
    }
}

TEST(MenusRemoveAds, TheContentBouncesInAndOutAndTheRemoveButtonDoesNothing) {
    PopupScene s;
    auto* popup = s.ui().GetPopup<PopupRemoveAds>();
    Transform& box = popup->tfContent->transform();
    popup->OnShow();
    EXPECT_FLOAT_EQ(box.localScale().x, 0.0f);
    s.Seconds(0.25);
    // The width overshoots to 1.25, dips to 0.75 and settles at 1, a quarter of a second for each
    // leg.
    EXPECT_NEAR(box.localScale().x, 1.25f, 1e-3);
    s.Seconds(0.25);
    EXPECT_NEAR(box.localScale().x, 0.75f, 1e-3);
    s.Seconds(0.25);
    EXPECT_FLOAT_EQ(box.localScale().x, 1.0f);
    s.TapHandler("PopupRemoveAds", "OnBtnRemoveAdsClick");
    EXPECT_TRUE(s.Shown(*popup));
    s.TapHandler("PopupRemoveAds", "OnBtnCloseClick");
    double closed = s.SecondsUntilHidden(*popup, 2.0);
    EXPECT_NEAR(closed, 0.65, 2.5 / 60);
    EXPECT_FLOAT_EQ(box.localScale().x, 0.0f);
    // Closing squeezes the content along x only; its height stays.
    EXPECT_FLOAT_EQ(box.localScale().y, 1.0f);
}

}  // namespace
}  // namespace brasslyn::testing
