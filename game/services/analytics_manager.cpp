/*
 * Turns each typed logging call into an event name and a parameter list, and passes both through
 * Send, so the exception guard sits in one place.
 */
#include "game/services/analytics_manager.h"

#include <exception>

#include "engine/core/register.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(AnalyticsManager)

void AnalyticsManager::Send(const std::string& name, const EventParams& params) {
    try {
        Platform(world()).analytics->LogEvent(name, params);
    } catch (const std::exception& e) {
        Debug::LogError("[Exception]{}", e.what());
    }
}

void AnalyticsManager::LogWeapon(const std::string& evName, const std::string& gunName) {
    Send(evName, {{"guns", gunName}});
}

void AnalyticsManager::LogPlayMode(const std::string& modeName) {
    Send(AnalyticsEvent::PLAY_MODE, {{"mode", modeName}});
}

void AnalyticsManager::LogUnlockNewMode() {
    // The empty list is deliberate: this event carries its name alone.
    Send(AnalyticsEvent::UNLOCK_NEW_MODE, {});
}

}  // namespace brasslyn
