/*
 * Follows remote configuration from the dependency check to the values the game uses, over fake
 * services. CloudServicesManager repeats the check until it passes or its rounds run out, and only
 * a pass lets RemoteConfigControl load the stored values and fetch. A successful fetch updates its
 * fields and the preferences and hands the app-open pacing to AppOpenAdManager. Fake outcomes,
 * server values and preferences are therefore set before Start, which runs the first frames. The
 * last two tests cover analytics event parameters and the pause made by SocialMgr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/persist/storage.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/cloud_services_manager.h"
#include "game/services/remote_config_control.h"
#include "game/services/social_mgr.h"
#include "tests/services/services_test_world.h"

namespace brasslyn {
namespace {

using testing::ServicesWorld;

// Remote configuration at start: the values, the dependency check and the app-open component.
struct RemoteWorld : ServicesWorld {
    // Null until Start, except that a test may add `remote` itself beforehand, to read its
    // construction values or set a callback; Start then keeps that one.
    RemoteConfigControl* remote = nullptr;
    AppOpenAdManager* appOpen = nullptr;
    CloudServicesManager* cloud = nullptr;

    void Start() {
        if (!remote) remote = Add<RemoteConfigControl>("RemoteConfigControl");
        appOpen = Add<AppOpenAdManager>("AppOpenAdManager");
        cloud = Add<CloudServicesManager>("CloudServicesManager");
        // Several tests read the outcome right after Start, so a passing check and the answer to
        // the fetch have to fit in these five frames.
        Frames(5);
    }
    Preferences& prefs() { return Storage::Of(*world).prefs(); }
    // Expected vectors follow this order: {0, 0, 10, 15, 30} means both app-open switches 0,
    // time_load_startapp 10, ads_interval 15 and ads_interval_android 30.
    std::vector<int> Values() const {
        return {remote->appOpenAds, remote->appOpenAds_ios, remote->time_load_startapp, remote->ads_interval,
                remote->ads_interval_android};
    }
};

TEST(RemoteConfigTest, FirstLaunchOffline) {
    RemoteWorld w;
    w.fakes.remoteConfig.outcome = FakeFetchOutcome::Failure;
    w.fakes.analytics.dependencyStatus = DependencyStatus::UnavailableOther;
    w.remote = w.Add<RemoteConfigControl>("RemoteConfigControl");
    EXPECT_EQ(w.Values(), (std::vector<int>{1, 1, 10, 15, 15})) << "the construction values";
    w.Start();
    EXPECT_EQ(w.Values(), (std::vector<int>{1, 1, 10, 15, 15})) << "nothing loaded before the check passes";

    w.fakes.analytics.dependencyStatus = DependencyStatus::Available;
    // The check is repeated about once a second, so the changed status is noticed within this
    // time.
    w.Seconds(1.1);
    EXPECT_TRUE(w.cloud->isInitialized);
    // Of the five values only appOpenAds_ios differs between construction (1) and stored defaults
    // (0), so the second place shows that loading has happened.
    EXPECT_EQ(w.Values(), (std::vector<int>{1, 0, 10, 15, 15})) << "the stored defaults";
    EXPECT_EQ(w.CountLog("RemoteConfig configured and ready!"), 1);
    EXPECT_EQ(w.CountLog("Fetching data..."), 1);
    EXPECT_EQ(w.CountLog("Fetch encountered an error."), 1);
    EXPECT_EQ(w.CountLog("Fetch failed for unknown reason"), 1);
    EXPECT_FALSE(w.remote->isDataFetched);
    EXPECT_FALSE(w.prefs().HasKey("ads_interval_android")) << "a failed fetch stores nothing";
}

TEST(RemoteConfigTest, FetchedNumbersAreTruncatedStoredAndHandedOn) {
    RemoteWorld w;
    // Fractions are cut towards zero: 30.9 becomes 30, not 31, and -2.7 becomes -2, not -3. The
    // server sends no ads_interval, which keeps its 15.
    w.fakes.remoteConfig.serverValues = {{"ads_interval_android", 30.9},
                                         {"appOpenAds", 0},
                                         {"time_load_startapp", -2.7},
                                         {"m_AoaTimeBetweenStep", 40.5},
                                         {"m_AoaTimeNeedToChangeFlag", 3}};
    int fetchDone = 0;
    w.remote = w.Add<RemoteConfigControl>("RemoteConfigControl");
    // Set before Start, because the fetch completes during the frames run there.
    w.remote->OnFetchDone = [&] { ++fetchDone; };
    w.Start();
    EXPECT_TRUE(w.remote->isDataFetched);
    EXPECT_EQ(fetchDone, 1);
    EXPECT_EQ(w.Values(), (std::vector<int>{0, 0, -2, 15, 30}));
    EXPECT_EQ(w.prefs().GetInt("ads_interval_android"), 30);
    // The fallback of 1 tells a stored 0 from a missing key. appOpenAds_ios is stored as well,
    // although the server did not send it.
    EXPECT_EQ(w.prefs().GetInt("appOpenAds", 1), 0);
    EXPECT_EQ(w.prefs().GetInt("appOpenAds_ios", 1), 0);
    EXPECT_DOUBLE_EQ(w.appOpen->m_AoaTimeBetweenStep, 40.5);
    EXPECT_DOUBLE_EQ(w.appOpen->m_AoaPauseTimeNeedToShowAds, 15) << "the in-app default";
    EXPECT_DOUBLE_EQ(w.appOpen->m_AoaTimeNeedToChangeFlag, 3);
    EXPECT_FALSE(w.prefs().HasKey("m_AoaTimeBetweenStep")) << "app-open pacing is not stored";
    EXPECT_EQ(w.CountLog("Fetch completed successfully!"), 1);
}

TEST(RemoteConfigTest, ANextLaunchStartsFromTheStoredValues) {
    RemoteWorld w;
    w.prefs().SetInt("ads_interval_android", 30);
    w.prefs().SetInt("appOpenAds", 0);
    // An unfinished fetch supplies no values, so what is read below comes from the preferences, or
    // from the defaults for keys that were not stored.
    w.fakes.remoteConfig.outcome = FakeFetchOutcome::Pending;
    w.Start();
    EXPECT_EQ(w.Values(), (std::vector<int>{0, 0, 10, 15, 30}));
    EXPECT_EQ(w.CountLog("Latest Fetch call still pending."), 1);
    EXPECT_DOUBLE_EQ(w.appOpen->m_AoaTimeBetweenStep, 15) << "its own default until a fetch succeeds";
}

TEST(RemoteConfigTest, AThrottledFetchChangesNothing) {
    RemoteWorld w;
    w.prefs().SetInt("ads_interval_android", 25);
    w.fakes.remoteConfig.outcome = FakeFetchOutcome::Throttled;
    w.fakes.remoteConfig.throttleSeconds = 3600;
    // Differs from both the stored 25 and the default 15, so it would be noticed if a throttled
    // fetch were applied.
    w.fakes.remoteConfig.serverValues = {{"ads_interval_android", 99}};
    // The throttle's end is counted from this clock: 10:00:00 plus 3600 seconds gives the 11:00:00
    // in the log line.
    w.fakes.clock.Set({2026, 3, 4, 10, 0, 0});
    w.Start();
    EXPECT_EQ(w.remote->ads_interval_android, 25);
    EXPECT_EQ(w.CountLog("Fetch throttled until 2026-03-04T11:00:00"), 1);
    EXPECT_EQ(w.prefs().GetInt("ads_interval_android"), 25);
    EXPECT_FALSE(w.remote->isDataFetched);
}

TEST(RemoteConfigTest, TheDependencyCheckGivesUpAfterSixtyRounds) {
    RemoteWorld w;
    w.fakes.analytics.dependencyStatus = DependencyStatus::UnavailableMissing;
    w.prefs().SetInt("ads_interval_android", 40);
    w.Start();
    // Longer than sixty rounds take, so a check that went on would push both counts past 60.
    w.Seconds(75);
    EXPECT_EQ(w.cloud->time, 60);
    EXPECT_EQ(w.CountLog("Could not resolve all analytics dependencies: UnavailableMissing"), 60);
    // The stored 40 is not picked up either, because preferences are read only once the check has
    // passed.
    EXPECT_EQ(w.remote->ads_interval_android, 15) << "the construction value stays in force";
    EXPECT_EQ(w.fakes.remoteConfig.fetches, 0);
}

TEST(RemoteConfigTest, OnlyTheFirstSuccessfulCheckStartsRemoteConfiguration) {
    RemoteWorld w;
    w.Start();
    w.cloud->OnDependencyChecked(DependencyStatus::Available);  // a late answer of an earlier check
    // Leaves time for a second fetch to appear if the repeated answer had started one.
    w.Seconds(3);
    EXPECT_EQ(w.fakes.remoteConfig.fetches, 1);
    EXPECT_EQ(w.CountLog("RemoteConfig configured and ready!"), 1);
}

TEST(AnalyticsTest, TheGamesEventsCarryTheirParameters) {
    ServicesWorld w;
    auto* analytics = w.Add<AnalyticsManager>("AnalyticsManager");
    analytics->LogWeapon(AnalyticsEvent::HANDGUN_SELECTED, "Glock 17");
    analytics->LogWeapon(AnalyticsEvent::MACHINEGUN_SELECTED, "M249");
    analytics->LogPlayMode("machinegun");
    analytics->LogUnlockNewMode();
    std::vector<std::string> lines;
    for (auto& e : w.world->trace().CapturedOf("analytics"))
        lines.push_back(e["service"].get<std::string>() + " " + e["name"].get<std::string>() + " " +
                        e["params"].dump());
    // Comparing the whole list fixes the order and number of events too, and shows that an event
    // without parameters carries an empty object.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(analytics handgun_selected {"guns":"Glock 17"})",
                         R"(analytics machinegun_selected {"guns":"M249"})",
                         R"(analytics play_mode {"mode":"machinegun"})",
                         R"(analytics unlock_new_mode {})",
                     }));
}

TEST(SocialTest, ActivatesTheAppAndPausesWhileItsInterfaceCoversTheGame) {
    ServicesWorld w;
    auto* social = w.Add<SocialMgr>("SocialMgr");
    EXPECT_TRUE(w.EventNames("social").empty());
    // Adding the component sends nothing yet; the activation event comes with the first frames.
    w.Frames(2);
    EXPECT_EQ(w.EventNames("social"), std::vector<std::string>{"activate_app"});
    // The argument tells whether the game is visible: false stops scaled time, true sets it
    // running again.
    social->OnHideUnity(false);
    EXPECT_EQ(w.world->time().timeScale, 0.0f);
    social->OnHideUnity(true);
    EXPECT_EQ(w.world->time().timeScale, 1.0f);
}

}  // namespace
}  // namespace brasslyn
