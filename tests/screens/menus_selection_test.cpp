// The way into the handgun mode through the real screen prefabs: the first visit's choice of the
// tutorial, the carousel, rewarded unlocks, the list cards, the rating popup and the connection
// popup.
#include <gtest/gtest.h>

#include "game/screens/hand_gun_item.h"
#include "game/screens/rate_us.h"
#include "game/screens/screen_in_game.h"
#include "game/screens/screen_select.h"
#include "game/screens/screen_tutorial.h"
#include "game/startup/game_manager.h"
#include "tests/screens/menus_fixture.h"

namespace brasslyn::testing {
namespace {

// These tests walk from the first screen to a chosen gun, moving the carousel with real taps and
// checking labels, locks, ad requests and the gun the player ends up with. The scene can add the
// ad and analytics services and can leave the tutorial undone; both choices must be made before
// the screens load, since the tutorial preference decides the first screen. Unlock progress is
// read from the profile as well as from the screen, so that the stored state and the shown state
// are held together.
struct SelectionScene : MenusWorld {
    explicit SelectionScene(bool services = false, bool firstVisit = false) {
        if (services) AddServices();
        if (!firstVisit) prefs().SetInt("Full_Tutorial", 1);
        LoadHandgunScreens();
        select = ui().GetScreen<ScreenSelect>();
    }
    // Gives -1 for a type the catalogue lacks. The tests use the result directly as an index, so
    // they should ask only for guns that are in it.
    int IndexOf(GunType type) {
        const auto& list = catalogue().dataList;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].gunType == type) return static_cast<int>(i);
        return -1;
    }
    // Browses the carousel with the next and back buttons to a catalogue index.
    void BrowseTo(int index) {
        while (select->gunIndex < index) Tap(select->btnNext);
        while (select->gunIndex > index) Tap(select->btnBack);
    }
    ScreenSelect* select = nullptr;
};

TEST(MenusSelection, FirstVisitOpensTheTutorialLaterVisitsTheSelection) {
    // The 7 shows that any value other than 0 counts as a tutorial already seen, not just 1.
    struct Case {
        int fullTutorial;
        bool tutorialShown;
    } cases[] = {{0, true}, {1, false}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullTutorial);
        MenusWorld w;
        w.prefs().SetInt("Full_Tutorial", c.fullTutorial);
        w.LoadHandgunScreens();
        auto* tutorial = w.ui().GetScreen<ScreenTutorial>();
        auto* select = w.ui().GetScreen<ScreenSelect>();
        EXPECT_EQ(tutorial->isShowing, c.tutorialShown);
        EXPECT_EQ(select->isShowing, !c.tutorialShown);
        // After the first visit the stored 0 must have been replaced, or the tutorial would open
        // again at the next start.
        EXPECT_NE(w.prefs().GetInt("Full_Tutorial"), 0);
    }
}

TEST(MenusSelection, CarouselStopsAtBothEnds) {
    SelectionScene s;
    const auto& list = s.catalogue().dataList;
    // With a single gun both ends would be the same place, and the next button could not start
    // enabled.
    ASSERT_GE(list.size(), 2u);
    int last = static_cast<int>(list.size()) - 1;
    EXPECT_EQ(s.select->gunIndex, 0);
    EXPECT_FALSE(s.select->btnBack->interactable);
    EXPECT_TRUE(s.select->btnNext->interactable);
    s.Tap(s.select->btnBack);  // not interactable: nothing moves
    EXPECT_EQ(s.select->gunIndex, 0);

    s.BrowseTo(last);
    EXPECT_EQ(s.select->gunIndex, last);
    EXPECT_FALSE(s.select->btnNext->interactable);
    EXPECT_TRUE(s.select->btnBack->interactable);
    s.Tap(s.select->btnNext);
    EXPECT_EQ(s.select->gunIndex, last);  // no wrap to the first
    EXPECT_EQ(s.select->tmpName->text, list[static_cast<size_t>(last)].gunName);
    EXPECT_EQ(s.select->firstName->text, list[static_cast<size_t>(last)].firstName);
    EXPECT_EQ(s.select->tmpOrigin->text, list[static_cast<size_t>(last)].gunInfo.manufacturer);
    EXPECT_EQ(s.select->tmpYear->text, list[static_cast<size_t>(last)].gunInfo.year);
}

TEST(MenusSelection, ALockedGunUnlocksAfterThreeRewardedAdsAndOpensOnTheNextPress) {
    SelectionScene s(/*services=*/true);
    s.AdsReady(AdKind::Rewarded);
    s.AdsReady(AdKind::Interstitial);
    s.Seconds(0.5);
    int index = s.IndexOf(GunType::Astra_900_gold);
    const GunData& astra = s.catalogue().dataList[static_cast<size_t>(index)];
    // The counter texts and the three passes below rest on this number, so a changed catalogue
    // stops the test here.
    ASSERT_EQ(astra.numberAds, 3);
    s.BrowseTo(index);
    ASSERT_FALSE(s.select->isUnlock);
    EXPECT_TRUE(s.select->objLock->activeSelf());
    EXPECT_EQ(s.select->tmpAds->text, "Watch ads to unlock (0/3)");
    // The pointer is kept and read again after the last ad, when the same caption must have turned
    // from UNLOCK to SELECT.
    const Text* caption = s.select->btnSelect->gameObject().GetComponentInChildren<Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "UNLOCK");  // the button plays the unlocking ad, it does not select

    // Only two texts: the third ad removes the lock, so there is no counter left to compare.
    const char* counters[] = {"Watch ads to unlock (1/3)", "Watch ads to unlock (2/3)"};
    for (int ad = 0; ad < 3; ++ad) {
        SCOPED_TRACE(ad);
        s.Tap(s.select->btnSelect);
        // 1 s of ad plus 0.2 s until the reward leaves 0.4 s to spare within the 1.6 s.
        s.Seconds(1.6);  // the ad runs 1 s; the reward is paid 0.2 s later
        if (ad < 2) {
            EXPECT_FALSE(s.select->isUnlock);
            EXPECT_TRUE(s.select->objLock->activeSelf());
            EXPECT_EQ(s.select->tmpAds->text, counters[ad]);
        }
    }
    EXPECT_TRUE(s.select->isUnlock);
    EXPECT_FALSE(s.select->objLock->activeSelf());
    EXPECT_TRUE(s.profile().IsUnlock(GunType::Astra_900_gold));
    EXPECT_EQ(caption->text, "SELECT");
    EXPECT_EQ(s.AdRequests("unlock_gun"), 3);
    // The unlocking press did not open the gun.
    EXPECT_TRUE(s.select->isShowing);
    // Unlocking and opening use separate ad placements, so a zero here shows that the third press
    // did not also start the opening.
    EXPECT_EQ(s.AdRequests("select_gun"), 0);

    s.Tap(s.select->btnSelect);
    s.Seconds(1.5);
    EXPECT_EQ(s.AdRequests("select_gun"), 1);
    EXPECT_FALSE(s.select->isShowing);
    // The in-game screen gave the chosen gun to the player.
    EXPECT_EQ(GameManager::Instance(*s.world)->player->gunType, astra.gunType);
    EXPECT_EQ(s.CountAnalytics("handgun_selected"), 1);
}

TEST(MenusSelection, AnUnearnedRewardCountsNothing) {
    SelectionScene s(/*services=*/true);
    s.AdsReady(AdKind::Rewarded);
    // The ad still plays through, but reports no reward at its end.
    s.fakes.ads.script.rewardEarned = false;
    s.Seconds(0.5);
    s.BrowseTo(s.IndexOf(GunType::Astra_900_gold));
    s.Tap(s.select->btnSelect);
    s.Seconds(1.6);
    // Both the stored count and the label are checked, since either could move without the other.
    EXPECT_EQ(s.profile().GetNumberAds(GunType::Astra_900_gold), 0);
    EXPECT_EQ(s.select->tmpAds->text, "Watch ads to unlock (0/3)");
}

TEST(MenusSelection, TheListIsBuiltOnceFromThePoolAndItsCardsUnlockAndOpen) {
    SelectionScene s(/*services=*/true);
    s.AdsReady(AdKind::Rewarded);
    s.Seconds(0.5);
    const auto& list = s.catalogue().dataList;
    ASSERT_EQ(s.select->gunItems.size(), list.size());
    // Hiding and showing again makes the screen run its opening a second time, which would double
    // the cards if it built them anew.
    s.ui().HideScreen<ScreenSelect>();
    s.ui().ShowScreen<ScreenSelect>();
    EXPECT_EQ(s.select->gunItems.size(), list.size());  // refreshed, not rebuilt
    for (size_t i = 0; i < list.size(); ++i) {
        HandGunItem* item = s.select->gunItems[i].get();
        ASSERT_NE(item, nullptr);
        // Addresses are compared: each card points into the catalogue's own list, so the entries
        // must stay where they are while cards exist.
        EXPECT_EQ(item->gunData, &list[i]);
        EXPECT_EQ(item->txtGunName->text, list[i].gunName);
        EXPECT_EQ(item->objectLock->activeSelf(), !item->isUnlock);
        EXPECT_EQ(item->machinePiece->activeSelf(), s.profile().IsThisGunHasUnactivePiece(list[i].gunType));
        // Each card points to a different entry, so at most one can match the carousel's gun.
        EXPECT_EQ(item->objSelected->activeSelf(), item->gunData == s.select->gunData)
            << "only the shown gun's card";
    }
    // A locked card counts a rewarded ad; the carousel is not refreshed by it.
    int cz = s.IndexOf(GunType::Cz75);  // needs one ad
    HandGunItem* card = s.select->gunItems[static_cast<size_t>(cz)].get();
    // The first click has to meet a lock; on an open card it would start the game instead of an
    // ad.
    ASSERT_FALSE(card->isUnlock);
    card->OnItemClick();
    s.Seconds(1.6);
    EXPECT_TRUE(card->isUnlock);
    EXPECT_FALSE(card->objectLock->activeSelf());
    // An unlocked card opens its gun behind the "select_gun" break.
    card->OnItemClick();
    // Only rewarded ads were made ready in this scene, and the screen still has to move on within
    // half a second.
    s.Seconds(0.5);
    EXPECT_EQ(s.AdRequests("select_gun"), 1);
    EXPECT_FALSE(s.select->isShowing);
    EXPECT_EQ(GameManager::Instance(*s.world)->player->gunType, list[static_cast<size_t>(cz)].gunType);
}

TEST(MenusSelection, TheRatingPopupOpensOnTheFirstReturnOnly) {
    SelectionScene s;
    auto* rate = s.ui().GetPopup<RateUs>();
    // Looks only at whether the popup takes touches, so its opacity does not matter here.
    auto rateShown = [&] { return rate->canvasGroup->blocksRaycasts; };
    EXPECT_FALSE(rateShown());  // a fresh install never sees it from here
    // Each return from the in-game screen adds 1 to "show_rate" before showing the selection.
    bool expected[] = {true, false, false};
    for (bool shown : expected) {
        s.ui().HideScreen<ScreenSelect>();
        // Stands in for the in-game screen. Starting from 0, the first return stores 1 and the
        // popup opens, leaving 2; the next return makes it 3 and the popup stays shut.
        s.prefs().SetInt("show_rate", s.prefs().GetInt("show_rate", 0) + 1);
        s.ui().ShowScreen<ScreenSelect>();
        EXPECT_EQ(rateShown(), shown);
        if (shown) {
            EXPECT_EQ(s.prefs().GetInt("show_rate"), 2);
            // The default of -1 tells a stored 0 from a key that was never written.
            EXPECT_EQ(s.prefs().GetInt("show_ads_af_rate_cf", -1), 0);
            // Closed by hand, so that a later pass finds it open only if that return opened it
            // again.
            s.ui().HidePopup<RateUs>();
        }
    }
}

TEST(MenusSelection, OfflineTheConnectionPopupShowsEachTimeAndLeavesWhenOnline) {
    SelectionScene s;
    PopupInternetConnection* net = s.ui().popupInternetConnection.get();
    ASSERT_NE(net, nullptr);
    EXPECT_FALSE(net->gameObject().activeSelf());
    // The connection is cut only after loading, so the popup starts hidden and the next showing of
    // the screen meets the offline state.
    s.fakes.device.network = NetworkReachability::NotReachable;
    // The second pass proves that the popup can come back after it has left once.
    for (int show = 0; show < 2; ++show) {
        s.ui().ShowScreen<ScreenSelect>();
        s.Frames(2);
        EXPECT_TRUE(net->isShow);
        EXPECT_TRUE(net->gameObject().activeSelf());
        // Mobile data is enough; the popup does not wait for any particular kind of connection.
        s.fakes.device.network = NetworkReachability::ViaCarrierDataNetwork;
        s.Frames(2);
        EXPECT_FALSE(net->gameObject().activeSelf());
        // Cuts the connection again for the next pass, which shows the screen while offline.
        s.fakes.device.network = NetworkReachability::NotReachable;
    }
}

}  // namespace
}  // namespace brasslyn::testing
