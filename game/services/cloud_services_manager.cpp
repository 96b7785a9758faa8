/*
 * Polls the service from a coroutine and handles the answers in OnDependencyChecked. The two share
 * isInitialized: the first good answer sets it, which ends the polling and hands the status to
 * RemoteConfigControl.
 */
#include "game/services/cloud_services_manager.h"

#include "engine/core/register.h"
#include "game/services/remote_config_control.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(CloudServicesManager)

void CloudServicesManager::Start() {
    // A duplicate that is not the registered instance must not start a second polling loop.
    if (instance(world()) != this) return;
    StartCoroutine(I_CheckDependencies());
}

Routine CloudServicesManager::I_CheckDependencies() {
    Ref<CloudServicesManager> self(this);
    // A check that has not answered within the pause does not hold back the next one.
    while (!isInitialized && time < maxTime) {
        // Counts checks, not seconds: with callRate 0.5 the default maxTime of 60 would still
        // allow 60 checks, over about 30 s.
        time += 1;
        Platform(world()).analytics->CheckAndFixDependencies([self](DependencyStatus status) {
            if (CloudServicesManager* m = self.get()) m->OnDependencyChecked(status);
        });
        co_await WaitSeconds(callRate);
    }
}

void CloudServicesManager::OnDependencyChecked(DependencyStatus status) {
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Debug::LogError("Could not resolve all analytics dependencies: {}", EnumName(status));
        return;
    }
    // Checks can overlap, so several may succeed; only the first may start remote configuration.
    if (isInitialized) return;
    Debug::LogError("Analytics and remote configuration are ready");
    isInitialized = true;
    if (RemoteConfigControl* rc = RemoteConfigControl::instance(world())) {
        rc->dependencyStatus = status;
        rc->InitializeRemoteConfig();
    } else {
        Debug::LogWarning("No RemoteConfigControl: the stored and remote values are not loaded");
    }
}

}  // namespace brasslyn
