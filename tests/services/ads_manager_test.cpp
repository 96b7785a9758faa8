/*
 * Runs the ad policy against fake ad SDKs and checks what the player, the game flow and the
 * reports get from each request. A test builds an AdsWorld whose listed ad kinds fill, asks for an
 * ad with a callback, moves the clock on by frames or seconds, then counts callbacks, traced ad
 * actions, log lines and events. Two pieces of state tie the cases together: `doneAdsInterval`,
 * which holds back the next interstitial, and `canShowAOA`, which keeps app-open ads away while
 * another ad flow is busy. Settings that matter during start-up must be in place before Start, so
 * those tests pass false for `start`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/persist/storage.h"
#include "tests/services/ads_test_world.h"

namespace brasslyn {
namespace {

using testing::AdsWorld;

TEST(AdsManagerTest, ASecondInterstitialWithinTheIntervalOnlyLogsMissTimeAndContinues) {
    AdsWorld w({AdKind::Interstitial});
    // Set after start-up and still obeyed below, so the interval is taken from the remote
    // configuration later than Start.
    w.remote->ads_interval_android = 20;
    int first = 0, second = 0, third = 0;

    w.ads->ShowAdUnit([&] { ++first; }, "select_gun");
    EXPECT_EQ(first, 0) << "continues only once the ad is over";
    EXPECT_FALSE(w.appOpen->canShowAOA);
    w.Seconds(1.5);  // the fake closes its ad after 1 s
    EXPECT_EQ(first, 1);
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "hidden"), 1);

    // About 5.5 s after the close, well inside the 20 s: the callback must still run, or the game
    // would wait for an ad that never opens.
    w.Seconds(5);
    w.ads->ShowAdUnit([&] { ++second; }, "back_home");
    EXPECT_EQ(second, 1) << "at once";
    EXPECT_EQ(w.CountLog("miss time"), 1);
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "show"), 1);
    EXPECT_TRUE(w.appOpen->canShowAOA) << "nothing shown: app-open ads are allowed again at once";

    // The interval is 20 s of real time from the close.
    w.Seconds(14);
    // The ad closed about 1 s into the first 1.5 s wait, so 0.5 + 5 + 14 = 19.5 s have passed here
    // and 20.5 s at the next check.
    EXPECT_FALSE(w.ads->doneAdsInterval);
    w.Seconds(1);
    EXPECT_TRUE(w.ads->doneAdsInterval);
    w.ads->ShowAdUnit([&] { ++third; }, "hide_reload");
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "show"), 2);
    w.Seconds(1.5);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(first + second, 2) << "nothing ran twice";
    EXPECT_EQ(w.ads->forceAdsPosition(), "hide_reload");

    // Three requests leave only two groups of three events, one group for each ad displayed.
    EXPECT_EQ(w.EventNames("attribution"),
              (std::vector<std::string>{"af_inters_logicgame", "af_inters_successfullyloaded",
                                        "af_inters_displayed", "af_inters_logicgame",
                                        "af_inters_successfullyloaded", "af_inters_displayed"}))
        << "the missed request sends nothing";
}

TEST(AdsManagerTest, TheIntervalRunsOnRealTime) {
    AdsWorld w({AdKind::Interstitial});
    w.ads->ShowAdUnit([] {}, "select_gun");
    w.Seconds(1.5);
    w.world->time().timeScale = 0;  // the game is paused; ad intervals go on
    // With time scale 0 a timer on game time would stand still. Here 0.5 + 15 = 15.5 s of real
    // time have passed since the close.
    w.Seconds(15);
    EXPECT_TRUE(w.ads->doneAdsInterval);
}

TEST(AdsManagerTest, ARewardedRequestWithOnlyAnInterstitialPaysWhenItCloses) {
    AdsWorld w({AdKind::Interstitial});
    int rewards = 0;
    // No rewarded ad fills, so the interstitial takes its place. It gives no reward signal of its
    // own, so its close, 1 s in, is what pays: nothing at 0.5 s, one reward at 1.5 s.
    w.ads->ShowRewardVideo([&] { ++rewards; }, "unlock_gun");
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "show"), 1);
    w.Seconds(0.5);
    EXPECT_EQ(rewards, 0);
    w.Seconds(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(w.ads->doneAdsInterval) << "its close starts the interval";
    // The request keeps its rewarded event names although an interstitial is on screen.
    EXPECT_EQ(w.EventNames("attribution")[0], "af_rewarded_logicgame");
    EXPECT_EQ(w.EventNames("attribution")[1], "af_rewarded_successfullyloaded");
}

TEST(AdsManagerTest, RewardIsPaidOnceAfterTheWaitAndNeverAgain) {
    AdsWorld w({AdKind::Rewarded, AdKind::Interstitial});
    int rewards = 0;
    w.ads->ShowRewardVideo([&] { ++rewards; }, "unlock_gun");
    EXPECT_EQ(w.CountAd(AdKind::Rewarded, "show"), 1);
    // The fake pays after 1 s; the callback follows 0.2 s of real time later.
    while (w.CountAd(AdKind::Rewarded, "reward") == 0) w.Frames(1);
    // Time is measured from the frame that traced the reward, so the checks at 0.15 s and 0.25 s
    // fall on either side of the 0.2 s wait.
    EXPECT_EQ(rewards, 0);
    w.Seconds(0.15);
    EXPECT_EQ(rewards, 0);
    w.Seconds(0.1);
    EXPECT_EQ(rewards, 1);

    // A later interstitial pays nothing more.
    w.ads->ShowAdUnit([] {}, "back_home");
    // Guards against a reward callback left stored after it was paid, which the close of the next
    // ad could run again.
    w.Seconds(1.5);
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "hidden"), 1);
    EXPECT_EQ(rewards, 1);
}

TEST(AdsManagerTest, ARewardedAdClosedEarlyPaysNothingNowOrLater) {
    AdsWorld w({AdKind::Rewarded, AdKind::Interstitial});
    w.fakes.ads.script.adSeconds = 0;  // stays up until closed
    int rewards = 0;
    w.ads->ShowRewardVideo([&] { ++rewards; }, "unlock_gun");
    w.Seconds(0.5);
    // Closed by hand at 0.5 s, before any reward was traced. The 1 s that follows is longer than
    // the 0.2 s payment wait, so a late payment would be seen.
    w.fakes.ads.CloseShownAd();
    w.Seconds(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(w.CountAd(AdKind::Rewarded, "reward"), 0);

    // This interstitial opens only about 1 s after the rewarded ad closed, so that close did not
    // start the interstitial interval.
    w.ads->ShowAdUnit([] {}, "back_home");
    w.Seconds(0.5);
    w.fakes.ads.CloseShownAd();
    w.Seconds(1);
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "hidden"), 1);
    EXPECT_EQ(rewards, 0) << "the early close left nothing owed";
}

TEST(AdsManagerTest, NoAdReadyForARewardedRequest) {
    AdsWorld w;
    int rewards = 0;
    w.ads->ShowRewardVideo([&] { ++rewards; }, "unlock_machine_gun");
    w.Seconds(2);
    // Unlike an interstitial request, which continues without an ad, a rewarded one must not run
    // its callback when nothing was shown. The player gets a toast instead, and app-open ads are
    // allowed again.
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(w.fakes.device.toasts, std::vector<std::string>{"Ads not ready yet!"});
    EXPECT_EQ(w.EventNames("attribution"), std::vector<std::string>{"af_rewarded_logicgame"});
    EXPECT_TRUE(w.appOpen->canShowAOA);
}

TEST(AdsManagerTest, NoadStopsInterstitialsAndTheBannerButNotRewardedAds) {
    AdsWorld w({AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner}, false);
    // The preference has to be stored before Start, because the banner is made during the start-up
    // wait and would already be visible.
    Storage::Of(*w.world).prefs().SetInt("Noad", 1);
    w.Start();

    int done = 0, rewards = 0;
    w.ads->ShowAdUnit([&] { ++done; }, "select_gun");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.CountLog("check_noads_True"), 1);
    EXPECT_EQ(w.CountAd(AdKind::Interstitial, "show"), 0);
    // The purchase is checked before anything is reported: even the request event is absent.
    EXPECT_TRUE(w.EventNames("attribution").empty());
    EXPECT_EQ(w.CountAd(AdKind::Banner, "show"), 0);
    EXPECT_FALSE(w.fakes.ads.bannerVisible());
    // Toggling must not be a way round the purchase and bring the banner up.
    w.ads->ToggleBannerVisibility();
    EXPECT_FALSE(w.fakes.ads.bannerVisible());

    w.ads->ShowRewardVideo([&] { ++rewards; }, "unlock_gun");
    w.Seconds(1.5);
    EXPECT_EQ(rewards, 1);
}

TEST(AdsManagerTest, TheBannerShowsWithoutNoad) {
    AdsWorld w({AdKind::Banner});
    EXPECT_TRUE(w.fakes.ads.bannerVisible());
}

TEST(AdsManagerTest, EveryAdKindBacksOffTwoFourEightUpToSixtyFourSeconds) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner, AdKind::MediumRectangle}) {
        SCOPED_TRACE(EnumName(kind));
        AdsWorld w({}, false);
        w.LoadFails(kind);
        w.Start();
        // The seven expected gaps add up to 190 s, so 260 s leaves room for the eighth load even
        // for a kind whose first load comes a little after the start.
        w.Seconds(260);
        std::vector<double> loads;
        for (auto& e : w.world->trace().CapturedOf("ad"))
            if (e["kind"] == EnumName(kind) && e["action"] == "load") loads.push_back(e["t"].get<double>());
        // Eight loads are needed for seven gaps; stopping here keeps the loop from reading past
        // the end.
        ASSERT_GE(loads.size(), 8u);
        const double expected[] = {2, 4, 8, 16, 32, 64, 64};
        for (size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.05) << "retry " << i + 1;

        // A success starts the count again.
        w.LoadFails(kind, false);
        w.Ready(kind);
        // The wait is longer than the 64 s ceiling, so at least one more retry falls inside it,
        // fills and resets the counter.
        w.Seconds(70);
        int attempts = kind == AdKind::Interstitial ? w.ads->interstitialRetryAttempt
                       : kind == AdKind::Rewarded   ? w.ads->rewardedRetryAttempt
                       : kind == AdKind::Banner     ? w.ads->bannerRetryAttempt
                                                    : w.ads->mrecsRetryAttempt;
        EXPECT_EQ(attempts, 0);
    }
    // The delay is 2 to the power of the attempt, with the attempt held at 6: 2 s for the first,
    // 64 s for the sixth and for the fortieth.
    EXPECT_EQ(AdsManager::RetryDelaySeconds(1), 2);
    EXPECT_EQ(AdsManager::RetryDelaySeconds(6), 64);
    EXPECT_EQ(AdsManager::RetryDelaySeconds(40), 64);
}

TEST(AdsManagerTest, ShowMrecsTwiceShowsItOnceAndHideWithoutOneDoesNothing) {
    AdsWorld w({AdKind::MediumRectangle, AdKind::Banner});
    // Switched on by hand so that the false seen after ShowMRECs can only come from that call.
    w.appOpen->canShowAOA = true;
    w.ads->HideMRECs();
    EXPECT_EQ(w.CountAd(AdKind::MediumRectangle, "hide"), 0);

    w.ads->ShowMRECs();
    w.ads->ShowMRECs();
    EXPECT_EQ(w.CountAd(AdKind::MediumRectangle, "show"), 1);
    EXPECT_TRUE(w.fakes.ads.mrecVisible());
    // The banner gives way while the MREC is up and returns when it is hidden.
    EXPECT_FALSE(w.fakes.ads.bannerVisible());
    EXPECT_FALSE(w.appOpen->canShowAOA);

    w.ads->HideMRECs();
    EXPECT_FALSE(w.fakes.ads.mrecVisible());
    EXPECT_TRUE(w.fakes.ads.bannerVisible());
    // App-open ads come back 1 s after the hide: still off at 0.9 s, on at 1.1 s.
    w.Seconds(0.9);
    EXPECT_FALSE(w.appOpen->canShowAOA);
    w.Seconds(0.2);
    EXPECT_TRUE(w.appOpen->canShowAOA);
}

TEST(AdsManagerTest, ReopeningTheMrecAtOnceKeepsAppOpenAdsOff) {
    AdsWorld w({AdKind::MediumRectangle});
    w.ads->ShowMRECs();
    w.ads->HideMRECs();
    w.Seconds(0.5);
    // Reopened halfway through the 1 s delay begun by the hide. If that delay were left running,
    // it would switch app-open ads on over a visible MREC.
    w.ads->ShowMRECs();
    w.Seconds(2);
    EXPECT_FALSE(w.appOpen->canShowAOA);
}

TEST(AdsManagerTest, RevenueReportsCarryTheSixParameters) {
    AdsWorld w({AdKind::Interstitial});
    w.ads->ShowAdUnit([] {}, "select_gun");
    w.Seconds(1.5);
    std::vector<nlohmann::ordered_json> impressions;
    for (auto& e : w.world->trace().CapturedOf("analytics"))
        if (e["service"] == "analytics") impressions.push_back(e);
    // One displayed ad is reported under two event names with the same parameters. The size check
    // together with the six lookups rules out extra ones.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0]["name"], "ad_impression");
    EXPECT_EQ(impressions[1]["name"], "ad_impression_abi");
    for (auto& e : impressions) {
        const auto& p = e["params"];
        EXPECT_EQ(p.size(), 6u);
        EXPECT_EQ(p["ad_platform"], "BrasslynHouseAds");
        EXPECT_EQ(p["ad_source"], "FakeNetwork");
        EXPECT_EQ(p["ad_unit_name"], "fake-interstitial");
        EXPECT_EQ(p["ad_format"], "INTER");
        EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.01);
        EXPECT_EQ(p["currency"], "USD");
    }
}

TEST(AdsManagerTest, TheMediationSdkGetsTheAttributionDeviceId) {
    AdsWorld w;
    EXPECT_EQ(w.fakes.ads.userId(), "fake-device-id");
    EXPECT_TRUE(w.fakes.ads.IsInitialized());
}

TEST(AdsManagerTest, ADisplayFailureContinuesLikeAClose) {
    AdsWorld w({AdKind::Interstitial});
    w.fakes.ads.script.displayFails = true;
    int done = 0;
    w.ads->ShowAdUnit([&] { ++done; }, "select_gun");
    // Two frames are far less than the 1 s an ad stays up, so the callback comes from the failure
    // itself. The failure also starts the interval, as a close does.
    w.Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.CountLog("Interstitial failed to display with error code: display failed"), 1);
    EXPECT_FALSE(w.ads->doneAdsInterval);
}

TEST(AdsManagerTest, TheFirstAdsManagerWinsAndSurvivesLoads) {
    AdsWorld w;
    GameObject* copy = w.world->CreateGameObject("AdsManager copy");
    copy->AddComponent<AdsManager>();
    // A Ref tests false once its object is destroyed, so it can be checked after the frame, where
    // the raw pointer could not.
    Ref<GameObject> copyRef = copy;
    w.Frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(AdsManager::instance(*w.world), w.ads);
    // Belonging to the kept scene is what is checked here; the test runs no scene load.
    EXPECT_EQ(w.ads->gameObject().scene(), &w.world->keptScene());
}

}  // namespace
}  // namespace brasslyn
