/*
 * Keeps five integer settings in step between the preferences, the remote config service and the
 * fields that other components read. Initialization loads the stored values, offers them to the
 * service as defaults and starts a fetch. When the fetch reports back, a successful status
 * activates the server values, copies them into the fields, passes the app-open pacing on and
 * saves the five for the next launch. The table kStoredValues drives loading, defaults, copying
 * and saving, so a key and its field are paired in one place.
 */
#include "game/services/remote_config_control.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/register.h"
#include "engine/persist/storage.h"
#include "game/services/app_open_ad_manager.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(RemoteConfigControl)

const RemoteConfigControl::StoredValue RemoteConfigControl::kStoredValues[5] = {
    {"appOpenAds", &RemoteConfigControl::appOpenAds, 1},
    {"appOpenAds_ios", &RemoteConfigControl::appOpenAds_ios, 0},
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 10},
    {"ads_interval", &RemoteConfigControl::ads_interval, 15},
    {"ads_interval_android", &RemoteConfigControl::ads_interval_android, 15},
};

namespace {

// App-open pacing: handed on after each fetch, never stored.
struct AppOpenValue {
    const char* key;
    int inAppDefault;
};
// The order matters: RefrectProperties passes these to UpdateRemoteConfigs by position.
constexpr AppOpenValue kAppOpenValues[] = {
    {"m_AoaTimeBetweenStep", 15},
    {"m_AoaPauseTimeNeedToShowAds", 15},
    {"m_AoaTimeNeedToChangeFlag", 10},
};

}  // namespace

void RemoteConfigControl::LoadData() {
    Preferences& prefs = Storage::Of(world()).prefs();
    // Each field is reached through its member pointer. A missing key yields storedDefault, which
    // can differ from the construction value: appOpenAds_ios starts at 1 but becomes 0 when
    // nothing is stored.
    for (const StoredValue& v : kStoredValues) this->*v.field = prefs.GetInt(v.key, v.storedDefault);
}

void RemoteConfigControl::SaveData() {
    Preferences& prefs = Storage::Of(world()).prefs();
    for (const StoredValue& v : kStoredValues) prefs.SetInt(v.key, this->*v.field);
}

void RemoteConfigControl::InitializeRemoteConfig() {
    // Must come before the defaults are built, because they are taken from the fields. Otherwise
    // the construction values would be offered instead of those stored by an earlier launch.
    LoadData();
    std::map<std::string, nlohmann::json> defaults;
    for (const StoredValue& v : kStoredValues) defaults[v.key] = this->*v.field;
    for (const AppOpenValue& v : kAppOpenValues) defaults[v.key] = v.inAppDefault;
    Platform(world()).remoteConfig->SetDefaults(defaults);
    Debug::Log("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    Debug::Log("Fetching data...");
    Ref<RemoteConfigControl> self(this);
    // A cache lifetime of zero: every launch asks the server.
    Platform(world()).remoteConfig->FetchAsync(0, [self](FetchTaskOutcome outcome) {
        // The answer may arrive after the component is gone; the reference then yields null and
        // the result is dropped.
        if (RemoteConfigControl* rc = self.get()) rc->FetchComplete(outcome);
    });
}

void RemoteConfigControl::FetchComplete(FetchTaskOutcome outcome) {
    // The outcome is only logged. What happens to the values depends on the service's own status
    // below, so a completed task alone does not apply anything.
    switch (outcome) {
        case FetchTaskOutcome::Canceled:
            Debug::Log("Fetch canceled.");
            break;
        case FetchTaskOutcome::Faulted:
            Debug::Log("Fetch encountered an error.");
            break;
        case FetchTaskOutcome::Completed:
            Debug::Log("Fetch completed successfully!");
            break;
    }
    RemoteConfig& service = *Platform(world()).remoteConfig;
    FetchInfo info = service.Info();
    switch (info.status) {
        case LastFetchStatus::Success:
            // Activation comes before RefrectProperties, which reads the values through GetNumber
            // and would otherwise not see the ones just fetched.
            service.Activate();
            Debug::Log(
                "Remote data loaded and ready (last fetch time {}).",
                LocalDateTime::FromEpochSeconds(info.fetchTimeUtcMicros / kMicrosPerSecond).ToString());
            RefrectProperties();
            break;
        case LastFetchStatus::Failure:
            if (info.failureReason == FetchFailureReason::Throttled)
                Debug::Log("Fetch throttled until {}",
                           LocalDateTime::FromEpochSeconds(info.throttledEndTimeUtcMicros / kMicrosPerSecond)
                               .ToString());
            else
                Debug::Log("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            Debug::Log("Latest Fetch call still pending.");
            break;
    }
    // Runs last, so after a success the listener finds the fields already updated and saved.
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    RemoteConfig& service = *Platform(world()).remoteConfig;
    for (const StoredValue& v : kStoredValues) {
        std::optional<double> number = service.GetNumber(v.key);
        // A missing, NaN or infinite number leaves the field as it was, and SaveData below writes
        // that kept value back.
        if (!number || !std::isfinite(*number)) {
            Debug::LogWarning("Remote value {} is not a number; {} is kept", v.key, this->*v.field);
            continue;
        }
        // Converting a double outside the int range is undefined in C++, so the number is clamped
        // first. 15.9 becomes 15, -2.7 becomes -2 and 3e9 becomes 2147483647.
        double whole = std::clamp(std::trunc(*number), double(std::numeric_limits<int>::min()),
                                  double(std::numeric_limits<int>::max()));
        this->*v.field = static_cast<int>(whole);
    }
    // These stay doubles, without truncation, and the in-app default stands in where the service
    // has no number. Without an app-open component they are simply not passed on.
    if (AppOpenAdManager* aoa = AppOpenAdManager::instance(world())) {
        double values[3];
        for (int i = 0; i < 3; ++i)
            values[i] = service.GetNumber(kAppOpenValues[i].key).value_or(kAppOpenValues[i].inAppDefault);
        aoa->UpdateRemoteConfigs(values[0], values[1], values[2]);
    }
    SaveData();
    // Set only on this path, so it stays false while no fetch has succeeded.
    isDataFetched = true;
}

}  // namespace brasslyn
