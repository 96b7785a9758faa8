#pragma once
// Checks, once a second for up to a minute, that the analytics and remote-configuration service can
// run on this device; on the first success it starts remote configuration.
#include "engine/core/routine.h"
#include "game/base/mono_singleton.h"
#include "platform/analytics.h"

namespace brasslyn {

class CloudServicesManager : public ServiceSingleton<CloudServicesManager> {
    BRASSLYN_CLASS(CloudServicesManager, ServiceSingleton<CloudServicesManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("isInitialized", isInitialized);
        v("callRate", callRate);
        v("maxTime", maxTime);
        v("time", time);
    }

    void Start() override;
    void OnDependencyChecked(DependencyStatus status);

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    float callRate = 1;  // seconds between checks
    float maxTime = 60;  // checks at most
    float time = 0;      // checks started so far

  private:
    Routine I_CheckDependencies();
};

}  // namespace brasslyn
