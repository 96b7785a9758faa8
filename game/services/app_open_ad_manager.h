#pragma once
// App-open ads: one ad of the app-open SDK kept loaded, shown when start-up loading ends and when the
// player comes back after a long enough absence, but not while another ad flow has switched it off
// (canShowAOA) and not too soon after the previous one. Times are on the UTC clock, so an absence
// counts while the game is not running frames. The SDK calls back on any thread; the handling is
// brought to the main thread.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/routine.h"
#include "game/base/mono_singleton.h"
#include "platform/ads.h"

namespace brasslyn {

class AppOpenAdManager : public ServiceSingleton<AppOpenAdManager> {
    BRASSLYN_CLASS(AppOpenAdManager, ServiceSingleton<AppOpenAdManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isShowingAd", isShowingAd);
        v("tierIndex", tierIndex);
        v("canShowAOA", canShowAOA);
        v("m_AoaTimeBetweenStep", m_AoaTimeBetweenStep);
        v("m_AoaPauseTimeNeedToShowAds", m_AoaPauseTimeNeedToShowAds);
        v("m_AoaTimeNeedToChangeFlag", m_AoaTimeNeedToChangeFlag);
    }

    // Shows the loaded ad when the rules allow, else runs actionDone at once. When an ad shows,
    // actionDone runs once, at the first of its paid report, its dismissal or its failure to show.
    void ShowAdIfAvailable(std::function<void()> actionDone);
    // An ad is loaded and more than m_AoaTimeBetweenStep seconds have passed since the last dismissal.
    bool IsAdAvailable() const;
    void LoadAd();
    // canShowAOA = true after m_AoaTimeNeedToChangeFlag seconds of real time; a new call restarts it.
    void SetCanShowAOA();
    void UpdateRemoteConfigs(double m_AoaTimeBetweenStep, double m_AoaPauseTimeNeedToShowAds,
                             double m_AoaTimeNeedToChangeFlag);

    void OnApplicationPause(bool paused) override;

    static constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min() / 4;

    std::shared_ptr<AppOpenAd> ad;
    bool isShowingAd = false;
    bool hasShowOpenApp = false;
    int tierIndex = 1;                     // load attempt in the current streak, 1..3
    int64_t m_CloseAdsTime = kEarliest;    // UTC microseconds of the last dismissal
    int64_t m_StartPauseTime = kEarliest;  // UTC microseconds of the last trip to the background
    bool canShowAOA = false;               // app-open ads may show on return from the background
    bool CanShowAOA() const { return canShowAOA; }
    double m_AoaTimeBetweenStep = 15;
    double m_AoaPauseTimeNeedToShowAds = 15;
    double m_AoaTimeNeedToChangeFlag = 10;

    std::function<void()>& actionFullAds();

    // ---- the SDK's reports, on the main thread
    void OnAdLoaded(std::shared_ptr<AppOpenAd> loaded);
    void OnAdLoadFailed(const std::string& reason);
    void OnAdPresented();
    void OnAdImpression();
    void OnAdPaid(const AdValue& value);
    void OnAdDismissed();
    void OnAdFailedToPresent();

  protected:
    void OnFirstAwake() override;

  private:
    struct Statics {
        std::function<void()> actionFullAds;
    };
    int64_t UtcNow() const;
    Routine I_ChangeFlag();
    RoutineHandle changeStateRoutine;
};

}  // namespace brasslyn
