/*
 * Loads, shows and retries interstitial, rewarded, banner and medium rectangle ads through the
 * platform's mediation service. StartSdk leads to OnSdkInitialized, which hooks up the events and
 * starts the first loads; after that each event handler schedules the next load or retry. What the
 * game wants run after an ad waits in statics shared per world: it is stored before the ad is
 * shown and run or dropped by the event that ends it. App-open ads are held back while another ad
 * is asked for or on show, so each way out of a show has to allow them again.
 */
#include "game/services/ads_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/register.h"
#include "engine/persist/storage.h"
#include "game/base/gun_events.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/remote_config_control.h"
#include "game/services/secondary_interstitial_manager.h"
#include "platform/platform.h"
#include "platform/platform_trace.h"

namespace brasslyn {

BRASSLYN_REGISTER(AdsManager)

namespace {

// The mediation platform named in revenue reports.
constexpr const char* kAdPlatform = "BrasslynHouseAds";

// Runs and clears a pending callback; cleared first so that what it starts may set a new one.
void RunAndClear(std::function<void()>& action) {
    if (!action) return;
    // The move alone may leave the source in an unspecified state, so the next line empties it
    // explicitly before the call.
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
}

}  // namespace

int AdsManager::RetryDelaySeconds(int attempt) {
    // Doubles with each failure and levels off: attempt 1 waits 2 seconds, 3 waits 8, and 6 or
    // more waits 64. The lower clamp prevents a shift by a negative count, which is undefined.
    return 1 << std::clamp(attempt, 0, 6);
}

// Kept with the world and not in the component, so pending callbacks and positions are shared by
// whichever manager is asked in that world.
AdsManager::Statics& AdsManager::StaticsOf(World& world) {
    return world.Service<Statics>();
}
AdsManager::Action& AdsManager::actionRewarded() {
    return StaticsOf(world()).actionRewarded;
}
AdsManager::Action& AdsManager::actionFullAds() {
    return StaticsOf(world()).actionFullAds;
}
std::string& AdsManager::forceAdsPosition() {
    return StaticsOf(world()).forceAdsPosition;
}
std::string& AdsManager::rewardAdsPosition() {
    return StaticsOf(world()).rewardAdsPosition;
}

void AdsManager::SetCanShowAOA(bool value) {
    if (AppOpenAdManager* aoa = AppOpenAdManager::instance(world())) aoa->canShowAOA = value;
}

void AdsManager::AllowAppOpenLater() {
    if (AppOpenAdManager* aoa = AppOpenAdManager::instance(world())) aoa->SetCanShowAOA();
}

void AdsManager::SendAttribution(const char* name) {
    // Reporting must not disturb the ad flow: a standard exception is logged here, so the caller
    // still goes on to show the ad or run its continuation.
    try {
        Platform(world()).attribution->LogEvent(name, {});
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}

// ---------------------------------------------------------------- start-up

void AdsManager::OnFirstAwake() {
    capping = Capping(0);
    waitRewarded = 0.2f;
    StartSdk();
}

void AdsManager::OnEnable() {
    // The subscription is held in onTriggerFired_ and dropped in OnDisable, so shots fired while
    // the component is disabled do not set the flag.
    onTriggerFired_.Listen(world().Service<GunEvents>().triggerFired, [this] { isFirstShoot = true; });
}

void AdsManager::OnDisable() {
    onTriggerFired_.Reset();
}

void AdsManager::StartSdk() {
    PlatformServices& p = Platform(world());
    // The user id is set before Initialize so that it is in place when the service starts.
    p.ads->SetUserId(p.attribution->DeviceId());
    // The callback may come after this component is gone. It therefore holds a Ref and looks it up
    // when called, instead of capturing the bare pointer.
    Ref<AdsManager> self(this);
    p.ads->Initialize([self] {
        if (AdsManager* ads = self.get()) ads->OnSdkInitialized();
    });
}

void AdsManager::OnSdkInitialized() {
    Debug::Log("Ad mediation SDK initialized");
    AdMediation& sdk = *Platform(world()).ads;
    Ref<AdsManager> self(this);
    // Turns a member function into a callback that does nothing once the manager is gone. Handlers
    // that take no error are wrapped again below to drop the argument.
    auto on = [self](void (AdsManager::*handler)()) {
        return [self, handler] {
            if (AdsManager* ads = self.get()) (ads->*handler)();
        };
    };
    auto onRevenue = [self](const AdRevenue& r) {
        if (AdsManager* ads = self.get()) ads->OnAdRevenuePaid(r);
    };

    FullScreenAdEvents inter;
    inter.loaded = on(&AdsManager::OnInterstitialLoaded);
    inter.loadFailed = [f = on(&AdsManager::OnInterstitialLoadFailed)](const AdError&) { f(); };
    inter.displayed = on(&AdsManager::OnInterstitialDisplayed);
    inter.displayFailed = [self](const AdError& e) {
        if (AdsManager* ads = self.get()) ads->OnInterstitialDisplayFailed(e.message);
    };
    inter.clicked = [] {};
    inter.hidden = on(&AdsManager::OnInterstitialHidden);
    inter.revenuePaid = onRevenue;
    // The events go in before LoadInterstitial so that the result of the very first load reaches
    // the handlers.
    sdk.SetInterstitialEvents(std::move(inter));
    LoadInterstitial();

    FullScreenAdEvents rewarded;
    rewarded.loaded = on(&AdsManager::OnRewardedLoaded);
    rewarded.loadFailed = [f = on(&AdsManager::OnRewardedLoadFailed)](const AdError&) { f(); };
    rewarded.displayed = on(&AdsManager::OnRewardedDisplayed);
    rewarded.displayFailed = [f = on(&AdsManager::OnRewardedDisplayFailed)](const AdError&) { f(); };
    rewarded.clicked = on(&AdsManager::OnRewardedClicked);
    rewarded.hidden = on(&AdsManager::OnRewardedHidden);
    rewarded.rewardReceived = on(&AdsManager::OnRewardReceived);
    rewarded.revenuePaid = onRevenue;
    sdk.SetRewardedEvents(std::move(rewarded));
    // The first loads are spread out: the interstitial at once, the rewarded ad after 0.3 seconds,
    // the banner after 0.5 and the medium rectangle after 2.
    After(0.3f, &AdsManager::LoadRewardedAd);

    ViewAdEvents banner;
    banner.loaded = on(&AdsManager::OnBannerLoaded);
    banner.loadFailed = [f = on(&AdsManager::OnBannerLoadFailed)](const AdError&) { f(); };
    // Banner revenue is not passed on to analytics, unlike that of the other three formats.
    banner.revenuePaid = [](const AdRevenue&) {};
    sdk.SetBannerEvents(std::move(banner));
    After(0.5f, &AdsManager::DelayInitBanner);

    ViewAdEvents mrec;
    mrec.loaded = on(&AdsManager::OnMrecLoaded);
    mrec.loadFailed = [f = on(&AdsManager::OnMrecLoadFailed)](const AdError&) { f(); };
    mrec.clicked = [] {};
    mrec.revenuePaid = onRevenue;
    sdk.SetMediumRectangleEvents(std::move(mrec));
    After(2.0f, &AdsManager::DelayInitMrecs);
}

void AdsManager::After(float seconds, void (AdsManager::*step)()) {
    StartCoroutine(I_After(seconds, step));
}

// Both arguments are plain values copied into the coroutine, so nothing the caller holds has to
// outlive the wait.
Routine AdsManager::I_After(float seconds, void (AdsManager::*step)()) {
    co_await WaitSeconds(seconds);
    (this->*step)();
}

// ---------------------------------------------------------------- interstitials

bool AdsManager::IsNoAds() const {
    // A missing preference counts as 0, so ads are on by default. ShowAdUnit and ShowBanner ask
    // this; ShowRewardVideo does not, since the player chooses that ad.
    return Storage::Of(world()).prefs().GetInt("Noad", 0) != 0;
}

bool AdsManager::CheckInternet() const {
    return Platform(world()).reachability->HasNetwork();
}

void AdsManager::ShowMessage(const std::string& message) {
    Platform(world()).toast->Show(message);
}

// Runs actionDone at once when ads are switched off, when the interval has not passed or when
// there is no secondary source. Otherwise it waits for the ad to close. hasAd runs only just
// before a mediated interstitial is shown, not for the secondary source.
void AdsManager::ShowAdUnit(Action actionDone, const std::string& position, Action hasAd,
                            bool ignore_ads_interval) {
    statics().forceAdsPosition = position;
    TraceAd(world(), AdKind::Interstitial, "request", position);
    // Blocked before any decision is made, so each early return below has to lift the block again.
    SetCanShowAOA(false);
    if (IsNoAds()) {
        Debug::Log("check_noads_True");
        if (actionDone) actionDone();
        SetCanShowAOA(true);
        return;
    }
    // doneAdsInterval becomes true only at the end of I_AdsInterval. Callers passing
    // ignore_ads_interval skip the wait but still obey the no-ads setting above.
    if (!doneAdsInterval && !ignore_ads_interval) {
        Debug::Log("miss time");
        SetCanShowAOA(true);
        if (actionDone) actionDone();
        return;
    }
    SendAttribution("af_inters_logicgame");
    AdMediation& sdk = *Platform(world()).ads;
    if (sdk.IsInterstitialReady()) {
        Debug::Log("ad ready, show ad");
        SendAttribution("af_inters_successfullyloaded");
        // Closes the interval from the moment of showing. The wait that opens it again starts in
        // OnInterstitialHidden, so time spent watching the ad does not count towards it.
        doneAdsInterval = false;
        // Stored before ShowInterstitial, because the closing or failing event looks for it here
        // and could otherwise find nothing to run.
        statics().actionFullAds = std::move(actionDone);
        if (hasAd) hasAd();
        sdk.ShowInterstitial(position);
        return;
    }
    SecondaryInterstitialManager* secondary = SecondaryInterstitialManager::instance(world());
    if (!secondary) {
        Debug::LogWarning("No secondary interstitial source: the break goes on without an ad");
        SetCanShowAOA(true);
        if (actionDone) actionDone();
        return;
    }
    // The secondary source runs the continuation itself, at once when it shows nothing. The
    // app-open flag comes back at once then, and after the usual delay when its ad closes.
    auto shown = std::make_shared<bool>(false);
    Ref<AdsManager> self(this);
    // The shared flag is still false while this call is running and is set after it returns. A
    // continuation that sees false was therefore run at once, with no ad shown; one that sees true
    // was run later, when an ad closed.
    secondary->ShowInterstitialAd([self, shown, actionDone = std::move(actionDone)] {
        if (AdsManager* ads = self.get()) {
            if (*shown)
                ads->AllowAppOpenLater();
            else
                ads->SetCanShowAOA(true);
        }
        if (actionDone) actionDone();
    });
    *shown = true;
}

void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    // Stops a wait already under way. Otherwise the older one would finish first and open the
    // interval too early.
    StopCoroutine(intervalRoutine_);
    intervalRoutine_ = StartCoroutine(I_AdsInterval());
}

Routine AdsManager::I_AdsInterval() {
    // Used when there is no remote configuration; otherwise its value replaces these 15 seconds.
    int seconds = 15;
    if (RemoteConfigControl* rc = RemoteConfigControl::instance(world())) seconds = rc->ads_interval_android;
    co_await WaitSecondsRealtime(static_cast<float>(seconds));
    doneAdsInterval = true;
    intervalRoutine_ = {};
}

void AdsManager::LoadInterstitial() {
    Debug::Log("Loading interstitial ad");
    AdMediation& sdk = *Platform(world()).ads;
    if (sdk.IsInitialized()) {
        if (sdk.IsInterstitialReady()) {
            Debug::Log("Interstitial ad already loaded");
            return;
        }
        sdk.LoadInterstitial();
        tracking_timeLoadAds = static_cast<int>(world().time().timeMicros / kMicrosPerSecond);
        return;
    }
    // Reached when the service is not ready yet. This counts as a failed attempt, so the waits
    // grow as they do after failed loads, until a loaded ad resets the counter.
    ++interstitialRetryAttempt;
    After(static_cast<float>(RetryDelaySeconds(interstitialRetryAttempt)), &AdsManager::LoadInterstitial);
}

void AdsManager::OnInterstitialLoaded() {
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed() {
    ++interstitialRetryAttempt;
    After(static_cast<float>(RetryDelaySeconds(interstitialRetryAttempt)), &AdsManager::LoadInterstitial);
}

void AdsManager::OnInterstitialDisplayed() {
    SendAttribution("af_inters_displayed");
}

void AdsManager::OnInterstitialDisplayFailed(const std::string& error) {
    Debug::Log("Interstitial failed to display with error code: {}", error);
    // A failed display ends like a closed ad. Without this the stored continuation would never
    // run, and the game would stay where it asked for the ad.
    OnInterstitialHidden();
}

void AdsManager::OnInterstitialHidden() {
    // The game's continuation runs first and the interval starts afresh after it. When
    // ShowRewardVideo showed the interstitial, there is normally no continuation here and only the
    // reward below is run.
    RunAndClear(statics().actionFullAds);
    SetAdsInterval();
    // An interstitial that stood in for a rewarded ad pays the reward when it closes.
    RunAndClear(statics().actionRewarded);
    AllowAppOpenLater();
    After(0.5f, &AdsManager::LoadInterstitial);
}

void AdsManager::OnAdRevenuePaid(const AdRevenue& r) {
    EventParams params{{"ad_platform", std::string(kAdPlatform)},
                       {"ad_source", r.networkName},
                       {"ad_unit_name", r.adUnitId},
                       {"ad_format", r.format},
                       {"value", r.revenue},
                       {"currency", std::string("USD")}};
    // Both events carry the same values. A standard exception is logged and goes no further than
    // this callback; if the first event throws, the second is not sent.
    try {
        Analytics& analytics = *Platform(world()).analytics;
        analytics.LogEvent("ad_impression", params);
        analytics.LogEvent("ad_impression_abi", params);
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}

// ---------------------------------------------------------------- rewarded

void AdsManager::ShowRewardVideo(Action actionDone, const std::string& position) {
    SetCanShowAOA(false);
    statics().rewardAdsPosition = position;
    TraceAd(world(), AdKind::Rewarded, "request", position);
    SendAttribution("af_rewarded_logicgame");
    AdMediation& sdk = *Platform(world()).ads;
    if (sdk.IsRewardedReady()) {
        statics().actionRewarded = std::move(actionDone);
        isAdsShowing = true;
        sdk.ShowRewarded(position);
    } else if (sdk.IsInterstitialReady()) {
        Debug::Log("ad ready, show ad");
        SendAttribution("af_rewarded_successfullyloaded");
        statics().actionRewarded = std::move(actionDone);
        isAdsShowing = true;
        sdk.ShowInterstitial(position);
    } else {
        SetCanShowAOA(true);
        ShowMessage("Ads not ready yet!");
    }
}

void AdsManager::LoadRewardedAd() {
    // Does nothing before the service is initialized and, unlike LoadInterstitial, does not
    // schedule another try. OnSdkInitialized makes the first real request.
    if (Platform(world()).ads->IsInitialized()) Platform(world()).ads->LoadRewarded();
}

void AdsManager::OnRewardedLoaded() {
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedLoadFailed() {
    ++rewardedRetryAttempt;
    After(static_cast<float>(RetryDelaySeconds(rewardedRetryAttempt)), &AdsManager::LoadRewardedAd);
}

void AdsManager::OnRewardedDisplayed() {
    SendAttribution("af_rewarded_displayed");
    After(0.5f, &AdsManager::LoadRewardedAd);
}

void AdsManager::OnRewardedDisplayFailed() {
    // No reward without an ad; a stale callback would otherwise be paid by a later interstitial.
    statics().actionRewarded = nullptr;
    // Asks for a new ad, because the one that failed to display cannot be counted on for the next
    // request.
    After(0.5f, &AdsManager::LoadRewardedAd);
    AllowAppOpenLater();
}

void AdsManager::OnRewardedClicked() {
    Debug::Log("Rewarded ad clicked");
}

void AdsManager::OnRewardedHidden() {
    // Closed before the reward was earned: nothing is owed, now or later.
    statics().actionRewarded = nullptr;
    After(0.5f, &AdsManager::LoadRewardedAd);
    AllowAppOpenLater();
}

void AdsManager::OnRewardReceived() {
    if (!statics().actionRewarded) return;
    // Taken out of the shared slot at once, so the clearing in OnRewardedHidden cannot cancel a
    // reward already earned. A second event for the same ad finds the slot empty and pays nothing.
    Action reward = std::move(statics().actionRewarded);
    statics().actionRewarded = nullptr;
    StartCoroutine(I_PayReward(std::move(reward)));
}

// The callback is taken by value and lives in the coroutine until the wait is over. The wait is
// waitRewarded, set to 0.2 seconds at start-up.
Routine AdsManager::I_PayReward(Action reward) {
    co_await WaitSecondsRealtime(waitRewarded);
    reward();
}

// ---------------------------------------------------------------- banner and medium rectangle

void AdsManager::DelayInitBanner() {
    AdMediation& sdk = *Platform(world()).ads;
    sdk.SetExtraParameter("adaptive_banner", "false");
    sdk.CreateBanner(BannerOptions{AdViewPosition::BottomCenter, 320, 0x000000ff});
    // The banner is created even when ads are switched off; ShowBanner then leaves it hidden.
    ShowBanner();
}

void AdsManager::ShowBanner() {
    if (IsNoAds()) return;
    Platform(world()).ads->ShowBanner();
}

void AdsManager::HideBanner() {
    Platform(world()).ads->HideBanner();
}

void AdsManager::ToggleBannerVisibility() {
    if (isBannerShowing)
        HideBanner();
    else
        ShowBanner();
    isBannerShowing = !isBannerShowing;
}

void AdsManager::OnBannerLoaded() {
    bannerRetryAttempt = 0;
    Debug::Log("Banner Loaded");
}

void AdsManager::OnBannerLoadFailed() {
    ++bannerRetryAttempt;
    // Retries by running the whole step again, so a failed banner is created and shown anew after
    // the delay, not just loaded.
    After(static_cast<float>(RetryDelaySeconds(bannerRetryAttempt)), &AdsManager::DelayInitBanner);
}

void AdsManager::DelayInitMrecs() {
    // Only creates the ad; it is put on show by ShowMRECs.
    Platform(world()).ads->CreateMediumRectangle(AdViewPosition::CenterLeft);
}

void AdsManager::ShowMRECs() {
    if (isMRecShowing) return;
    isMRecShowing = true;
    // A hide a moment ago must not switch app-open ads back on under this one.
    StopCoroutine(mrecFlagRoutine_);
    mrecFlagRoutine_ = {};
    // The banner gives way while the rectangle is up, and HideMRECs brings it back through
    // ShowBanner, which still respects the no-ads setting.
    HideBanner();
    SetCanShowAOA(false);
    Platform(world()).ads->ShowMediumRectangle();
}

void AdsManager::HideMRECs() {
    // A second hide in a row ends here, so it neither starts another flag routine nor shows the
    // banner again.
    if (!isMRecShowing) return;
    isMRecShowing = false;
    mrecFlagRoutine_ = StartCoroutine(I_AllowAppOpenAfterMrec());
    Platform(world()).ads->HideMediumRectangle();
    ShowBanner();
}

Routine AdsManager::I_AllowAppOpenAfterMrec() {
    // App-open ads stay blocked for one more second after the hide. A ShowMRECs within that second
    // stops this routine, so the flag stays off under the new rectangle.
    co_await WaitSecondsRealtime(1.0f);
    SetCanShowAOA(true);
    mrecFlagRoutine_ = {};
}

void AdsManager::OnMrecLoaded() {
    mrecsRetryAttempt = 0;
}

void AdsManager::OnMrecLoadFailed() {
    ++mrecsRetryAttempt;
    After(static_cast<float>(RetryDelaySeconds(mrecsRetryAttempt)), &AdsManager::DelayInitMrecs);
}

// ---------------------------------------------------------------- reconnect

void AdsManager::TryInitAndRequestAd() {
    // Starts the service only if there is a network and it is not running yet. If it is still
    // starting when the next lines run, the rewarded request does nothing and the interstitial one
    // schedules itself again.
    if (CheckInternet() && !Platform(world()).ads->IsInitialized()) StartSdk();
    LoadRewardedAd();
    LoadInterstitial();
    After(0.5f, &AdsManager::DelayInitBanner);
}

}  // namespace brasslyn
