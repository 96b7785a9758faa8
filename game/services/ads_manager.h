#pragma once
// When the game shows ads: interstitials at natural breaks (at most one per interval of real time),
// rewarded ads that pay for gun unlocks, the banner along the bottom and the medium rectangle while a
// reload panel is open. Screens call it with a continuation that carries on their own flow.
//
// Failed loads of every kind retry after 2, 4, 8 ... 64 s. While one of these ads is on screen the
// app-open ad is held off (AppOpenAdManager::canShowAOA).
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/base/mono_singleton.h"
#include "platform/ads.h"

namespace brasslyn {

// Nothing reads it; kept with the reload it was made with.
struct Capping {
    int reload = 0;
    Capping() = default;
    explicit Capping(int reload) : reload(reload) {}
};

class AdsManager : public ServiceSingleton<AdsManager> {
    BRASSLYN_CLASS(AdsManager, ServiceSingleton<AdsManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("doneAdsInterval", doneAdsInterval);
        v("isFirstShoot", isFirstShoot);
        v("isBannerShowing", isBannerShowing);
        v("isMRecShowing", isMRecShowing);
        v("isAdsShowing", isAdsShowing);
        v("interstitialRetryAttempt", interstitialRetryAttempt);
        v("bannerRetryAttempt", bannerRetryAttempt);
        v("rewardedRetryAttempt", rewardedRetryAttempt);
        v("mrecsRetryAttempt", mrecsRetryAttempt);
        v("tracking_timeLoadAds", tracking_timeLoadAds);
    }

    using Action = std::function<void()>;

    // The seconds before the n-th consecutive retry of a failed load: 2, 4, 8, 16, 32, 64, 64 ...
    static int RetryDelaySeconds(int attempt);

    // An interstitial at a break. actionDone runs exactly once: after the ad closes, or at once
    // when none is shown.
    void ShowAdUnit(Action actionDone, const std::string& position, Action hasAd = nullptr,
                    bool ignore_ads_interval = false);
    // A rewarded ad; actionDone runs only when the reward is earned.
    void ShowRewardVideo(Action actionDone, const std::string& position);
    void ShowMRECs();
    void HideMRECs();
    // After the network comes back: start the SDK if it is not, and load ads.
    void TryInitAndRequestAd();
    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    bool IsNoAds() const;
    bool CheckInternet() const;
    void ShowMessage(const std::string& message);
    // Starts an interval now.
    void SetAdsInterval();
    void LoadInterstitial();
    void LoadRewardedAd();

    bool doneAdsInterval = true;
    float waitRewarded = 0.2f;  // real seconds between the reward report and the reward callback
    Capping capping;
    bool isFirstShoot =
        false;  // set by every gun shot (GunEvents::triggerFired); the HUD and the challenge clear it
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    bool isAdsShowing = false;
    int interstitialRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int mrecsRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    int tracking_timeLoadAds = 0;  // whole seconds since start of the last interstitial load request
    int tracking_timeLoadAds2 = 0;
    int ads_interval = 0;

    // Kept per world rather than per manager, so a replacement manager sees what its predecessor
    // left pending.
    Action& actionRewarded();
    Action& actionFullAds();
    std::string& forceAdsPosition();
    std::string& rewardAdsPosition();

    // ---- what the mediation SDK reports (on the main thread)
    void OnSdkInitialized();
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed(const std::string& error);
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedClicked();
    void OnRewardedHidden();
    void OnRewardReceived();
    void OnBannerLoaded();
    void OnBannerLoadFailed();
    void OnMrecLoaded();
    void OnMrecLoadFailed();
    void OnAdRevenuePaid(const AdRevenue& revenue);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnFirstAwake() override;

  private:
    struct Statics {
        Action actionRewarded, actionFullAds;
        std::string forceAdsPosition, rewardAdsPosition;
    };
    static Statics& StaticsOf(World& world);
    Statics& statics() { return StaticsOf(world()); }

    void StartSdk();
    void DelayInitBanner();
    void DelayInitMrecs();
    void After(float seconds, void (AdsManager::*step)());
    Routine I_After(float seconds, void (AdsManager::*step)());
    Routine I_AdsInterval();
    Routine I_PayReward(Action reward);
    Routine I_AllowAppOpenAfterMrec();
    void SetCanShowAOA(bool value);
    void AllowAppOpenLater();
    void SendAttribution(const char* name);

    EventSubscription<> onTriggerFired_;
    RoutineHandle intervalRoutine_;
    RoutineHandle mrecFlagRoutine_;
};

}  // namespace brasslyn
