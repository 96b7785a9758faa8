#pragma once
// The second interstitial source: one interstitial of the app-open SDK kept loaded for the breaks at
// which the mediation SDK has none ready. It keeps its own interval, on the same remote length.
// Its SDK calls back on any thread; the handling is brought to the main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "game/base/mono_singleton.h"
#include "platform/ads.h"

namespace brasslyn {

class SecondaryInterstitialManager : public ServiceSingleton<SecondaryInterstitialManager> {
    BRASSLYN_CLASS(SecondaryInterstitialManager, ServiceSingleton<SecondaryInterstitialManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("interstitialRetryAttempt", interstitialRetryAttempt);
        v("doneAdsInterval", doneAdsInterval);
    }

    // Shows the ad when the interval allows and one is loaded; otherwise runs actionDone at once.
    void ShowInterstitialAd(std::function<void()> actionDone);
    void RequestAndLoadInterstitialAd();
    void SetAdsInterval();
    void DestroyInterstitialAd();
    void PrintStatus(const std::string& text);

    std::shared_ptr<SecondaryInterstitial> interstitialAd;
    int interstitialRetryAttempt = 0;
    bool doneAdsInterval = true;

    std::function<void()>& actionFullAds();

    // ---- the SDK's reports, on the main thread
    void OnLoaded();
    void OnLoadFailed(const std::string& error);
    void OnClosed(const char* status);

  protected:
    void OnFirstAwake() override;
    void OnDestroy() override;

  private:
    struct Statics {
        std::function<void()> actionFullAds;
    };
    Routine I_After(float seconds);
    Routine I_AdsInterval();
    RoutineHandle intervalRoutine_;
};

}  // namespace brasslyn
