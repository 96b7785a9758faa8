#pragma once
// The remotely configured ad-pacing numbers that the ad components and the loading screen read.
// They start at their construction values, take the values stored by an earlier launch once the
// service's dependencies are known to be there, and the server's values after a successful fetch,
// which are stored for the next launch.
#include <functional>

#include "game/base/mono_singleton.h"
#include "platform/analytics.h"

namespace brasslyn {

class RemoteConfigControl : public ServiceSingleton<RemoteConfigControl> {
    BRASSLYN_CLASS(RemoteConfigControl, ServiceSingleton<RemoteConfigControl>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("appOpenAds", appOpenAds);
        v("appOpenAds_ios", appOpenAds_ios);
        v("time_load_startapp", time_load_startapp);
        v("ads_interval", ads_interval);
        v("ads_interval_android", ads_interval_android);
        v("isDataFetched", isDataFetched);
        v("isStart", isStart);
    }

    int appOpenAds = 1;  // 0 switches app-open ads off
    int appOpenAds_ios = 1;
    int time_load_startapp = 10;  // seconds the loading bar takes
    int ads_interval = 15;
    int ads_interval_android = 15;  // least seconds of real time between two interstitials

    // Called after every fetch outcome.
    std::function<void()> OnFetchDone;
    bool isDataFetched = false;
    bool isStart = true;  // cleared by the app-open component when app-open ads are off
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    // The five stored values: key, field and the value taken when nothing is stored.
    struct StoredValue {
        const char* key;
        int RemoteConfigControl::*field;
        int storedDefault;
    };
    static const StoredValue kStoredValues[5];

    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(FetchTaskOutcome outcome);
    void LoadData();
    void SaveData();
    // Applies the activated server values: each number truncated towards zero; the three app-open
    // pacing values go to the app-open component and are not stored.
    void RefrectProperties();
};

}  // namespace brasslyn
