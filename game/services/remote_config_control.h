#pragma once
// The remotely configured ad-pacing numbers that the ad components and the loading screen read.
//
// Stand-in: holds the construction values only. Loading the stored values, the in-app defaults
// and the fetch come with the services.
#include "game/core/mono_singleton.h"

namespace brasslyn {

class RemoteConfigControl : public ServiceSingleton<RemoteConfigControl> {
    BRASSLYN_CLASS(RemoteConfigControl, ServiceSingleton<RemoteConfigControl>)
  public:
    template <class V>
    void Reflect(V&) {}

    int appOpenAds = 1;
    int appOpenAds_ios = 1;
    int time_load_startapp = 10;
    int ads_interval = 15;
    int ads_interval_android = 15;
    bool isDataFetched = false;
    bool isStart = true;
};

}  // namespace brasslyn
