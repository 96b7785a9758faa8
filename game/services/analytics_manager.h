#pragma once
// Sends the game's own analytics events. A failing analytics call is logged and the caller goes on.
#include <string>

#include "game/base/mono_singleton.h"
#include "game/services/analytics_event.h"
#include "platform/analytics.h"

namespace brasslyn {

class AnalyticsManager : public ServiceSingleton<AnalyticsManager> {
    BRASSLYN_CLASS(AnalyticsManager, ServiceSingleton<AnalyticsManager>)
  public:
    template <class V>
    void Reflect(V&) {}

    // evName is HANDGUN_SELECTED or MACHINEGUN_SELECTED; one parameter "guns".
    void LogWeapon(const std::string& evName, const std::string& gunName);
    // "play_mode" with "mode" = "handgun" or "machinegun".
    void LogPlayMode(const std::string& modeName);
    void LogUnlockNewMode();

  private:
    void Send(const std::string& name, const EventParams& params);
};

}  // namespace brasslyn
