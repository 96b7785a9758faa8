/*
 * Checks when app-open ads may appear, how the secondary interstitial source paces itself, and how
 * work posted from other threads reaches the main one. The app-open cases send the fake device to
 * the background or call ShowAdIfAvailable, then count shows and continuations; a request that
 * shows nothing must still run its continuation. `canShowAOA` is the switch shared with the other
 * ad flows, which turn it off and give it back after a delay. Callbacks are handed over through
 * the dispatcher, so a test runs a few frames before it looks at their results.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/persist/storage.h"
#include "tests/services/ads_test_world.h"

namespace brasslyn {
namespace {

using testing::AdsWorld;

// A run past its loading screen, with an app-open ad loaded.
struct AfterLoading : AdsWorld {
    // The base constructor has already run Start, so `appOpen` exists here. The flag is set by
    // hand because no loading screen runs in these tests.
    AfterLoading() : AdsWorld({AdKind::AppOpen}) { appOpen->canShowAOA = true; }
    int Shows() const { return CountAd(AdKind::AppOpen, "show"); }
};

TEST(AppOpenAdTest, ReturningFromTheBackground) {
    struct Case {
        double away;
        bool flag;
        int noAds;
        int shows;
    };
    const Case cases[] = {
        {10, true, 0, 0},   // not away long enough
        {15, true, 0, 0},   // more than 15 s is needed
        {20, true, 0, 1},   //
        {20, false, 0, 0},  // another ad flow has switched app-open ads off
        {20, true, 1, 0},   // "NoAds"
    };
    // A new world for each case, so that an ad shown in one cannot affect the next through its
    // dismissal time.
    for (const Case& c : cases) {
        AfterLoading w;
        w.appOpen->canShowAOA = c.flag;
        // This key is "NoAds"; the ad policy's tests for interstitials and the banner use a
        // different one, "Noad".
        Storage::Of(*w.world).prefs().SetInt("NoAds", c.noAds);
        w.fakes.Background(c.away);
        w.Frames(2);
        EXPECT_EQ(w.Shows(), c.shows) << c.away << " s away, flag " << c.flag << ", NoAds " << c.noAds;
    }
}

TEST(AppOpenAdTest, NotWithinTheLeastTimeAfterTheLastDismissal) {
    AfterLoading w;
    w.appOpen->UpdateRemoteConfigs(30, 15, 10);
    int done = 0;
    w.appOpen->ShowAdIfAvailable([&] { ++done; });
    w.Seconds(1.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.CountAd(AdKind::AppOpen, "hidden"), 1);
    EXPECT_EQ(w.CountAd(AdKind::AppOpen, "loaded"), 2) << "the next one is loaded at once";

    // The ad was dismissed about 1 s into the 1.5 s wait, so some 20.5 s have passed on return:
    // enough time away, but short of 30 s. The later return comes after about 50.5 s and shows an
    // ad.
    w.fakes.Background(20);
    w.Frames(2);
    EXPECT_EQ(w.Shows(), 1) << "20 s away, but 30 s must pass since the dismissal";
    w.appOpen->ShowAdIfAvailable([&] { ++done; });
    EXPECT_EQ(done, 2) << "nothing shown: the continuation runs at once";

    w.Seconds(10);
    w.fakes.Background(20);
    w.Frames(2);
    EXPECT_EQ(w.Shows(), 2);
}

TEST(AppOpenAdTest, TheStartUpContinuationRunsOnceAtTheFirstOfPaidDismissalOrFailure) {
    AfterLoading w;
    w.fakes.ads.script.adSeconds = 0;  // stays up
    int done = 0;
    w.appOpen->ShowAdIfAvailable([&] { ++done; });
    EXPECT_EQ(done, 0);
    // The paid report arrives while the ad is still up and already releases the continuation. The
    // dismissal that follows must not run it a second time.
    w.Frames(3);  // displayed, with its paid report, then handed to the main thread
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.appOpen->isShowingAd);
    w.fakes.ads.CloseShownAd();
    w.Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(w.appOpen->isShowingAd);
    EXPECT_EQ(w.CountLog("Displayed app open ad"), 1);
    EXPECT_EQ(w.CountLog("Received paid event. (currency: USD, value: 10000"), 1);
}

TEST(AppOpenAdTest, RemoteSwitchOffStillRunsTheContinuation) {
    AfterLoading w;
    w.remote->appOpenAds = 0;
    int done = 0;
    w.appOpen->ShowAdIfAvailable([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(w.remote->isStart);
    // 60 s away is far beyond the 15 s needed, so it is the remote switch that holds the ad back.
    w.fakes.Background(60);
    w.Frames(2);
    EXPECT_EQ(w.Shows(), 0);
}

TEST(AppOpenAdTest, ThreeFailedLoadsEndTheStreak) {
    AdsWorld w({}, false);
    // Set before Start, since the first load is made during start-up.
    w.LoadFails(AdKind::AppOpen);
    w.Start();
    // Long enough for a fourth load to show itself if the streak went on.
    w.Seconds(30);
    EXPECT_EQ(w.CountAd(AdKind::AppOpen, "load"), 3);
    EXPECT_EQ(w.CountLog("Failed to load the ad. (reason: No fill)"), 3);
    EXPECT_EQ(w.appOpen->tierIndex, 1);
    EXPECT_FALSE(w.appOpen->ad);
}

TEST(AppOpenAdTest, AnInterstitialHoldsAppOpenAdsOffUntilTenSecondsAfterItCloses) {
    AdsWorld w({AdKind::AppOpen, AdKind::Interstitial});
    w.appOpen->canShowAOA = true;
    w.fakes.ads.script.adSeconds = 0;
    w.ads->ShowAdUnit([] {}, "select_gun");
    w.Frames(2);
    // 30 s away would normally bring up an app-open ad; the open interstitial keeps the flag off.
    w.fakes.Background(30);
    w.Frames(2);
    EXPECT_EQ(w.CountAd(AdKind::AppOpen, "show"), 0);

    w.fakes.ads.CloseShownAd();
    // One frame lets the close be handled, so the 10 s are counted from here: off at 9.9 s, on at
    // 10.1 s.
    w.Frames(1);
    w.Seconds(9.9);
    EXPECT_FALSE(w.appOpen->canShowAOA);
    w.Seconds(0.2);
    EXPECT_TRUE(w.appOpen->canShowAOA);
}

TEST(AppOpenAdTest, SetCanShowAoaRestartsItsDelay) {
    AdsWorld w;
    w.appOpen->SetCanShowAOA();
    w.Seconds(6);
    // The first call alone would switch the flag on at 10 s. The second, at 6 s, moves that to 16
    // s, so it is still off at 12 s and on at 16.1 s.
    w.appOpen->SetCanShowAOA();
    w.Seconds(6);
    EXPECT_FALSE(w.appOpen->canShowAOA);
    w.Seconds(4.1);
    EXPECT_TRUE(w.appOpen->canShowAOA);
}

TEST(SecondaryInterstitialTest, MissTimeWithinItsOwnIntervalEvenWithAnAdLoaded) {
    AdsWorld w({AdKind::SecondaryInterstitial});
    int first = 0, second = 0;
    w.ads->ShowAdUnit([&] { ++first; }, "select_gun");  // the mediation SDK has none: handed on
    EXPECT_EQ(w.CountAd(AdKind::SecondaryInterstitial, "show"), 1);
    EXPECT_EQ(first, 0);
    w.Seconds(1.5);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(w.secondary->doneAdsInterval);
    w.Seconds(1);
    ASSERT_TRUE(w.secondary->interstitialAd && w.secondary->interstitialAd->IsLoaded())
        << "reloaded after 0.5 s";

    // Called directly, past the ad policy, so the source's own interval is what refuses. An ad is
    // loaded, which rules out "not ready" as the reason.
    w.secondary->ShowInterstitialAd([&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.CountLog("miss time"), 1);
    EXPECT_EQ(w.CountAd(AdKind::SecondaryInterstitial, "show"), 1);
    // The ad closed about 1.5 s before the refused request, so the checks fall about 14 s and 15.5
    // s after the close.
    w.Seconds(12.5);
    EXPECT_FALSE(w.secondary->doneAdsInterval);
    w.Seconds(1.5);
    EXPECT_TRUE(w.secondary->doneAdsInterval);
}

TEST(SecondaryInterstitialTest, NothingLoadedContinuesAtOnceAndLetsAppOpenAdsBack) {
    AdsWorld w;
    int done = 0;
    // Neither the mediation SDK nor the secondary source has an ad, so the request passes through
    // both before it continues.
    w.ads->ShowAdUnit([&] { ++done; }, "select_gun");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.CountLog("ad not ready"), 1);
    EXPECT_TRUE(w.appOpen->canShowAOA);
}

TEST(SecondaryInterstitialTest, LoadFailuresBackOffWithoutLimit) {
    AdsWorld w({}, false);
    w.LoadFails(AdKind::SecondaryInterstitial);
    w.Start();
    // The six gaps add up to 126 s, so the seventh load lies well inside the wait.
    w.Seconds(200);
    std::vector<double> loads;
    for (auto& e : w.world->trace().CapturedOf("ad"))
        if (e["kind"] == "secondary" && e["action"] == "load") loads.push_back(e["t"].get<double>());
    ASSERT_GE(loads.size(), 7u);
    const double expected[] = {2, 4, 8, 16, 32, 64};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.1) << "retry " << i + 1;
}

TEST(MainThreadDispatcherTest, PostersFromManyThreadsReachTheMainThreadAndStopWithTheDispatcher) {
    AdsWorld w({}, false);
    // The world was not started, so this is its only dispatcher and no ad component posts work of
    // its own.
    auto* dispatcher = w.Add<MainThreadDispatcher>("MainThreadDispatcher");
    MainThreadDispatcher::Post post = MainThreadDispatcher::Poster(*w.world);
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i)
                post([&] {
                    // A plain int is enough: the posted functions run one after another on the
                    // main thread, not on the eight posting ones.
                    ++ran;
                    allOnMain &= std::this_thread::get_id() == mainThread;
                });
        });
    for (auto& t : threads) t.join();
    // The threads have finished, yet nothing has run: posting only queues. The next frame runs all
    // 8 x 25 = 200.
    EXPECT_EQ(ran, 0);
    w.Frames(1);
    EXPECT_EQ(ran, 200);
    EXPECT_TRUE(allOnMain);

    w.world->Destroy(&dispatcher->gameObject());
    w.Frames(1);
    // The poster outlives its dispatcher and may still be called from another thread, as an SDK
    // callback arriving late would do.
    std::thread late([&] { post([&] { ++ran; }); });
    late.join();
    w.Frames(2);
    EXPECT_EQ(ran, 200) << "dropped once the dispatcher is gone";
}

}  // namespace
}  // namespace brasslyn
