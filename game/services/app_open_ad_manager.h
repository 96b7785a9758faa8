#pragma once
// App-open ads.
//
// Stand-in: shows nothing. ShowAdIfAvailable runs its continuation at once, which is what the
// loading screen relies on; loading, showing and pacing come with the ad services.
#include <functional>

#include "game/core/mono_singleton.h"

namespace brasslyn {

class AppOpenAdManager : public ServiceSingleton<AppOpenAdManager> {
    BRASSLYN_CLASS(AppOpenAdManager, ServiceSingleton<AppOpenAdManager>)
  public:
    template <class V>
    void Reflect(V&) {}

    bool canShowAOA = false;
    bool CanShowAOA() const { return canShowAOA; }

    void ShowAdIfAvailable(std::function<void()> actionDone) {
        if (actionDone) actionDone();
    }
};

}  // namespace brasslyn
