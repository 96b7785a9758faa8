#pragma once
// The analytics and remote-configuration service (one vendor, with a device dependency check), the
// attribution SDK and the social SDK. Every completion runs on the main thread, during a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/enum_names.h"

namespace brasslyn {

using EventValue = std::variant<std::string, int64_t, double>;
struct EventParam {
    std::string name;
    EventValue value;
};
using EventParams = std::vector<EventParam>;
nlohmann::ordered_json EventParamsToJson(const EventParams& params);

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
template <>
struct EnumNames<DependencyStatus> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<DependencyStatus, const char*> kTable[] = {
        {DependencyStatus::Available, "Available"},
        {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
        {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
        {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
        {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdaterequired"},  // as the SDK spells it
        {DependencyStatus::UnavailableOther, "UnavailableOther"},
    };
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    // Checks (and would fix) what the service needs on this device; `done` runs on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
};

// How a fetch task ended, and what the service says about its last fetch.
enum class FetchTaskOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::None;
    int64_t fetchTimeUtcMicros = 0;         // when the last successful fetch ended
    int64_t throttledEndTimeUtcMicros = 0;  // with FetchFailureReason::Throttled
};

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;
    // In-app defaults, answered for a key until fetched values are activated.
    virtual void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) = 0;
    // Fetches server values (not active until Activate). `done` runs on the main thread.
    virtual void FetchAsync(int64_t cacheExpirationSeconds, std::function<void(FetchTaskOutcome)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Makes the last fetched values the active ones; false when there was nothing new.
    virtual bool Activate() = 0;
    // The active value of key (or its default) as a number; nothing when neither is a number.
    virtual std::optional<double> GetNumber(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
};

class Attribution {
  public:
    virtual ~Attribution() = default;
    virtual std::string DeviceId() const = 0;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
};

class Social {
  public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    // `done` runs on the main thread; `gameShown(false)` when the SDK's own interface covers the game.
    virtual void Initialize(std::function<void()> done, std::function<void(bool gameShown)> gameShown) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace brasslyn
