/*
 * Builds the fake services around one world, one clock and one queue of delayed answers, and hands
 * out pointers to them. A scenario step becomes a list of changes that run after the whole step
 * has been read, while Tick moves the fakes on.
 */
#include "platform/fake/fake_platform.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "platform/fake/platform_keys.h"

namespace brasslyn {

using Json = nlohmann::json;

// Members are built in the order the class declares them, so later and clock must stay declared
// ahead of the services that take them, and analytics ahead of attribution.
FakePlatform::FakePlatform(World& w)
    : world(w),
      clock(w),
      ads(w),
      analytics(w, later),
      attribution(analytics),
      remoteConfig(clock, later),
      notifications(w, clock),
      device(w, later),
      recording(w, clock) {}

// The services receive pointers to members, so this object must stay in place for as long as they
// are used.
void FakePlatform::Install(PlatformServices& s) {
    s.ads = &ads;
    s.appOpen = &ads;
    s.analytics = &analytics;
    s.remoteConfig = &remoteConfig;
    s.attribution = &attribution;
    s.social = &analytics;
    s.notifications = &notifications;
    s.camera = &device;
    s.haptics = &device;
    s.share = &device;
    s.urls = &device;
    s.reachability = &device;
    s.toast = &device;
    s.recording = &recording;
    s.wifiSettings = &device;
    s.clock = &clock;
    s.fakes = this;
}

void FakePlatform::Tick(World&) {
    // Delayed answers run first, so what they change is already in place when the ads and
    // reminders are ticked.
    later.Run();
    ads.Tick();
    notifications.Tick();
}

void FakePlatform::Background(double seconds) {
    int64_t micros = SecondsToMicros(seconds);
    world.SendApplicationPause(true);
    // The fake clock follows the world's real time, so this moves both.
    world.time().unscaledTimeMicros += micros;
    world.SendApplicationPause(false);
}

std::optional<std::string> FakePlatform::Apply(const Json& settings) {
    if (!settings.is_object()) return "\"platform\" takes an object of settings";
    // Each key is read first and applied only once every key of the step is known to be good.
    std::vector<PlatformChange> changes;
    // The json object is walked in sorted key order, not the order written in the step. A change
    // that must follow the others is therefore held apart here.
    std::optional<PlatformChange> last;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const PlatformKey* key = FindPlatformKey(it.key());
        if (!key)
            return fmt::format("unknown platform key \"{}\" (known: {})", it.key(), KnownPlatformKeys());
        std::string error;
        std::optional<PlatformChange> change = key->read(*this, it.value(), error);
        if (!change) return error;
        if (key->appliesLast)
            last = std::move(change);
        else
            changes.push_back(std::move(*change));
    }
    for (auto& change : changes) change(*this);
    if (last) (*last)(*this);
    return std::nullopt;
}

nlohmann::ordered_json FakePlatform::State() const {
    nlohmann::ordered_json j;
    j["clock"] = clock.LocalNow().ToString();
    j["ads"] = ads.State();
    j["device"] = device.State();
    j["notifications"] = notifications.State();
    j["analyticsEvents"] = analytics.events.size();
    j["remoteConfigFetches"] = remoteConfig.fetches;
    return j;
}

}  // namespace brasslyn
