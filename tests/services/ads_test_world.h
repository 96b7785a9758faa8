#pragma once
// The ad components of a run over the fake ad SDKs: the dispatcher, remote configuration, app-open
// ads, the secondary source and the ad policy, created in that order and given time to start.
#include "game/services/ads_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/main_thread_dispatcher.h"
#include "game/services/remote_config_control.h"
#include "game/services/secondary_interstitial_manager.h"
#include "tests/services/services_test_world.h"

namespace brasslyn::testing {

struct AdsWorld : ServicesWorld {
    MainThreadDispatcher* dispatcher = nullptr;
    RemoteConfigControl* remote = nullptr;
    AppOpenAdManager* appOpen = nullptr;
    SecondaryInterstitialManager* secondary = nullptr;
    AdsManager* ads = nullptr;

    // `ready`: the ad kinds whose loads fill. Without `start`, the test sets up the fakes and the
    // preferences first and then calls Start.
    explicit AdsWorld(std::initializer_list<AdKind> ready = {}, bool start = true) {
        for (AdKind k : ready) Ready(k);
        if (start) Start();
    }

    void Start() {
        dispatcher = Add<MainThreadDispatcher>("MainThreadDispatcher");
        remote = Add<RemoteConfigControl>("RemoteConfigControl");
        appOpen = Add<AppOpenAdManager>("AppOpenAdManager");
        secondary = Add<SecondaryInterstitialManager>("SecondaryInterstitialManager");
        ads = Add<AdsManager>("AdsManager");
        // The SDK starts, the first loads answer, the banner (0.5 s) and the MREC (2 s) are made.
        Seconds(2.5);
    }

    void Ready(AdKind kind, bool on = true) { fakes.ads.script.ready[static_cast<size_t>(kind)] = on; }
    void LoadFails(AdKind kind, bool on = true) {
        fakes.ads.script.loadFails[static_cast<size_t>(kind)] = on;
    }
};

}  // namespace brasslyn::testing
