/*
 * Drives the fake ad services with small JSON scripts and counts the callbacks they raise. A
 * script sets which ads are ready, how long they run and whether they fail or pay. Loads and shows
 * are answered on a later frame, while closing an ad by script works at once. Settings stay in
 * force until a later script changes them, and a step with a bad key must be refused as a whole.
 */
#include <gtest/gtest.h>

#include "tests/platform/platform_test_util.h"

namespace brasslyn::platform_test {

namespace {

// The mediation handlers the ad policy registers, recording what they heard.
struct Heard {
    int loaded = 0, loadFailed = 0, displayed = 0, hidden = 0, rewards = 0, revenue = 0, displayFailed = 0;
    // The handlers keep a pointer to this object, so it must stay in place for as long as the
    // services may call them.
    FullScreenAdEvents Events() {
        FullScreenAdEvents e;
        e.loaded = [this] { ++loaded; };
        e.loadFailed = [this](const AdError&) { ++loadFailed; };
        e.displayed = [this] { ++displayed; };
        e.displayFailed = [this](const AdError&) { ++displayFailed; };
        e.hidden = [this] { ++hidden; };
        e.rewardReceived = [this] { ++rewards; };
        e.revenuePaid = [this](const AdRevenue&) { ++revenue; };
        return e;
    }
};

class FakeAdsTest : public FakeWorld {
  protected:
    // The base class is built first, so the services exist by now and the handlers are in place
    // before the test body makes a request.
    FakeAdsTest() {
        p.ads->SetInterstitialEvents(inter.Events());
        p.ads->SetRewardedEvents(rewarded.Events());
    }
    Heard inter, rewarded;
};

TEST_F(FakeAdsTest, NothingIsReadyUntilAScriptSaysSoAndTheLoadThenFillsOnTheNextFrame) {
    p.ads->LoadInterstitial();
    // A load without a script stays pending: 30 frames bring neither an ad nor a failure. The
    // script below then fills this same load, with no second request.
    Frames(30);
    EXPECT_EQ(inter.loaded, 0);
    EXPECT_FALSE(p.ads->IsInterstitialReady());

    Script(R"({"interstitialReady": true})");
    EXPECT_EQ(inter.loaded, 0) << "answers never come inside the call";
    Frames(1);
    EXPECT_EQ(inter.loaded, 1);
    EXPECT_TRUE(p.ads->IsInterstitialReady());
    EXPECT_FALSE(p.ads->IsRewardedReady()) << "each kind has its own key";
}

TEST_F(FakeAdsTest, LoadFailsFailsPendingAndLaterLoadsOfTheListedKindsOnly) {
    p.ads->LoadInterstitial();
    p.ads->LoadRewarded();
    // Fails the load that is already waiting, while the rewarded one, which is not listed, goes on
    // waiting.
    Script(R"({"loadFails": ["interstitial"]})");
    Frames(1);
    EXPECT_EQ(inter.loadFailed, 1);
    EXPECT_EQ(rewarded.loadFailed, 0);
    // The setting outlives the load it first failed, so a new request fails as well and the count
    // goes to 2.
    p.ads->LoadInterstitial();
    Frames(1);
    EXPECT_EQ(inter.loadFailed, 2);

    // Here false clears the list of failing kinds, so the next load can fill.
    Script(R"({"loadFails": false, "interstitialReady": true})");
    p.ads->LoadInterstitial();
    Frames(1);
    EXPECT_EQ(inter.loaded, 1);
}

TEST_F(FakeAdsTest, AShownInterstitialClosesByItselfAfterAdSecondsOfRealTime) {
    Script(R"({"interstitialReady": true, "adSeconds": 0.5})");
    p.ads->LoadInterstitial();
    Frames(1);
    world.time().timeScale = 0;  // a paused game still sees the ad close: real time
    p.ads->ShowInterstitial("select_gun");
    EXPECT_FALSE(p.ads->IsInterstitialReady()) << "a shown ad is used up";
    Frames(1);
    EXPECT_EQ(inter.displayed, 1);
    // Revenue is reported once, together with the display and not at the close.
    EXPECT_EQ(inter.revenue, 1);
    Frames(28);  // 29 frames: 0.483 s
    EXPECT_EQ(inter.hidden, 0);
    // 31 frames are about 0.517 s, just past the 0.5 s the script asked for.
    Frames(2);
    EXPECT_EQ(inter.hidden, 1);
    EXPECT_EQ(AdActions(AdKind::Interstitial),
              (std::vector<std::string>{"load", "loaded", "show", "displayed", "hidden"}));
    auto shows = world.trace().CapturedOf("ad");
    // Index 2 is the "show" entry, after "load" and "loaded"; it carries the placement given by
    // the caller.
    EXPECT_EQ(shows[2]["placement"], "select_gun");
}

// One way for a rewarded ad to end. The name becomes part of the test's name, so it has to be a
// plain identifier.
struct RewardCase {
    const char* name;
    const char* script;
    bool closeByHand;
    int rewards;
};

class RewardedCases : public FakeAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedCases, PaysOnlyWhenTheAdRanToItsEnd) {
    const RewardCase& c = GetParam();
    Script(R"({"rewardedReady": true, "adSeconds": 1})");
    // Applied on top of the first script, whose keys stay in force; an empty object therefore
    // changes nothing.
    Script(c.script);
    p.ads->LoadRewarded();
    Frames(1);
    p.ads->ShowRewarded("unlock_gun");
    Frames(2);
    // Closes the ad after 2 of its 60 frames.
    if (c.closeByHand) Script(R"({"closeAd": true})");
    // Runs past the full second even after an early close, so a reward or a second hidden call
    // that came late would still be counted.
    Frames(70);
    EXPECT_EQ(rewarded.hidden, 1);
    EXPECT_EQ(rewarded.rewards, c.rewards);
}

INSTANTIATE_TEST_SUITE_P(Fake, RewardedCases,
                         ::testing::Values(RewardCase{"Earned", "{}", false, 1},
                                           RewardCase{"NotEarned", R"({"rewardEarned": false})", false, 0},
                                           RewardCase{"ClosedEarly", "{}", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeAdsTest, AdSecondsZeroKeepsTheAdUpUntilCloseAd) {
    Script(R"({"interstitialReady": true, "adSeconds": 0})");
    p.ads->LoadInterstitial();
    Frames(1);
    p.ads->ShowInterstitial("back_home");
    // 600 frames are 10 s, so 0 means no time limit and not an ad that ends at once.
    Frames(600);
    EXPECT_EQ(inter.hidden, 0);
    EXPECT_TRUE(fakes.ads.AdShowing());
    Script(R"({"closeAd": true})");
    // No frame has run since the script, so closeAd must take effect inside the call.
    EXPECT_EQ(inter.hidden, 1);
}

TEST_F(FakeAdsTest, ShowingWithoutALoadedAdFailsToDisplay) {
    p.ads->ShowInterstitial("reload");
    Frames(1);
    // A show with nothing loaded gets an answer too, so a caller waiting for the ad is not left
    // hanging.
    EXPECT_EQ(inter.displayFailed, 1);
    EXPECT_EQ(inter.displayed, 0);
}

TEST_F(FakeAdsTest, AppOpenAdLoadsWhenReadyAndIsDismissedAfterItsTime) {
    int answers = 0, dismissed = 0, presented = 0;
    std::shared_ptr<AppOpenAd> ad;
    p.appOpen->LoadAppOpenAd([&](std::shared_ptr<AppOpenAd> a, const AdError* e) {
        ++answers;
        EXPECT_EQ(e, nullptr);
        ad = std::move(a);
    });
    Frames(5);
    EXPECT_EQ(answers, 0);
    Script(R"({"appOpenReady": true})");
    Frames(1);
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(ad);
    ad->Show({[&] { ++presented; }, {}, {}, [&] { ++dismissed; }, {}});
    // This script sets no adSeconds, so the ad has to end by its default length within these 62
    // frames, a little over 1 s.
    Frames(62);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(FakeAdsTest, SecondaryInterstitialIsSilentAfterDestroy) {
    int loaded = 0;
    auto ad = p.appOpen->CreateSecondaryInterstitial({[&] { ++loaded; }, {}, {}, {}, {}});
    ad->Load();
    // The ad is destroyed while its load is still pending. The script then makes that kind ready,
    // and the old request must not call back.
    ad->Destroy();
    Script(R"({"secondaryReady": true})");
    Frames(2);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->IsLoaded());
}

struct BadStep {
    const char* json;
    const char* mentions;
};

class BadSteps : public FakeWorld, public ::testing::WithParamInterface<BadStep> {};

TEST_P(BadSteps, NameTheKeyAndApplyNothing) {
    // Calls Apply directly because the returned error is what the test looks at.
    auto error = fakes.Apply(nlohmann::json::parse(GetParam().json));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(GetParam().mentions), std::string::npos) << *error;
    // Each step also carries this valid key, so the whole step has to be checked before a part of
    // it is applied.
    EXPECT_FALSE(fakes.ads.script.ready[static_cast<size_t>(AdKind::Interstitial)])
        << "the good key of a bad step stays unapplied";
    EXPECT_EQ(fakes.device.network, NetworkReachability::ViaLocalAreaNetwork);
}

// The cases cover an unknown key, wrong types, a date that does not exist (30 February), a
// negative time and unknown words. For the list and the nested object, the error must name the
// inner part, such as "popup" or "outcome".
INSTANTIATE_TEST_SUITE_P(
    Fake, BadSteps,
    ::testing::Values(BadStep{R"({"interstitialReady": true, "wobble": 1})", "wobble"},
                      BadStep{R"({"interstitialReady": true, "network": 3})", "network"},
                      BadStep{R"({"interstitialReady": true, "rewardedReady": "yes"})", "rewardedReady"},
                      BadStep{R"({"interstitialReady": true, "clock": "2026-02-30T10:00"})", "clock"},
                      BadStep{R"({"interstitialReady": true, "loadFails": ["popup"]})", "popup"},
                      BadStep{R"({"interstitialReady": true, "background": -1})", "background"},
                      BadStep{R"({"interstitialReady": true, "camera": "maybe"})", "camera"},
                      BadStep{R"({"interstitialReady": true, "remoteConfig": {"outcome": "x"}})",
                              "outcome"}));

}  // namespace

}  // namespace brasslyn::platform_test
