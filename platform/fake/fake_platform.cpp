#include "platform/fake/fake_platform.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/core/world.h"

namespace brasslyn {

namespace {

using Json = nlohmann::json;
using Error = std::optional<std::string>;

Error NeedBool(const std::string& key, const Json& v) {
    if (v.is_boolean()) return std::nullopt;
    return fmt::format("platform key \"{}\" takes true or false, not {}", key, v.dump());
}

Error NeedNumber(const std::string& key, const Json& v, double min) {
    if (v.is_number() && v.get<double>() >= min) return std::nullopt;
    return fmt::format("platform key \"{}\" takes a number of seconds of at least {}, not {}", key, min,
                       v.dump());
}

std::optional<CameraPermission> PermissionFrom(const std::string& s) {
    if (s == "granted") return CameraPermission::Authorized;
    return EnumFromName<CameraPermission>(s);
}

}  // namespace

FakePlatform::FakePlatform(World& w)
    : world(w),
      clock(w),
      ads(w),
      analytics(w, later),
      attribution(analytics),
      remoteConfig(clock, later),
      notifications(w, clock),
      device(w, later) {}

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
    s.wifiSettings = &device;
    s.clock = &clock;
    s.fakes = this;
}

void FakePlatform::Tick(World&) {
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
    // Each key is checked first and applied only once every key of the step is known to be good.
    std::vector<std::function<void()>> apply;
    std::optional<double> background;
    static const std::map<std::string, AdKind> kReadyKeys = {
        {"interstitialReady", AdKind::Interstitial},
        {"rewardedReady", AdKind::Rewarded},
        {"bannerReady", AdKind::Banner},
        {"mrecReady", AdKind::MediumRectangle},
        {"appOpenReady", AdKind::AppOpen},
        {"secondaryReady", AdKind::SecondaryInterstitial},
    };
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (auto ready = kReadyKeys.find(key); ready != kReadyKeys.end()) {
            if (auto e = NeedBool(key, v)) return e;
            size_t k = static_cast<size_t>(ready->second);
            apply.push_back([this, k, on = v.get<bool>()] { ads.script.ready[k] = on; });
        } else if (key == "loadFails") {
            std::array<bool, kAdKindCount> fails{};
            if (v.is_boolean()) {
                fails.fill(v.get<bool>());
            } else if (v.is_array()) {
                for (const Json& name : v) {
                    auto kind =
                        name.is_string() ? EnumFromName<AdKind>(name.get<std::string>()) : std::nullopt;
                    if (!kind)
                        return fmt::format(
                            "platform key \"loadFails\": {} is not an ad kind (interstitial, rewarded, "
                            "banner, "
                            "mrec, app_open, secondary)",
                            name.dump());
                    fails[static_cast<size_t>(*kind)] = true;
                }
            } else {
                return fmt::format(
                    "platform key \"loadFails\" takes true, false or a list of ad kinds, not {}", v.dump());
            }
            apply.push_back([this, fails] { ads.script.loadFails = fails; });
        } else if (key == "rewardEarned" || key == "displayFails") {
            if (auto e = NeedBool(key, v)) return e;
            bool* target = key == "rewardEarned" ? &ads.script.rewardEarned : &ads.script.displayFails;
            apply.push_back([target, on = v.get<bool>()] { *target = on; });
        } else if (key == "adSeconds") {
            if (auto e = NeedNumber(key, v, 0)) return e;
            apply.push_back([this, s = v.get<double>()] { ads.script.adSeconds = s; });
        } else if (key == "closeAd") {
            if (auto e = NeedBool(key, v)) return e;
            if (v.get<bool>()) apply.push_back([this] { ads.CloseShownAd(); });
        } else if (key == "network") {
            NetworkReachability n;
            if (v.is_boolean())
                n = v.get<bool>() ? NetworkReachability::ViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
            else if (v == "wifi" || v == "lan")
                n = NetworkReachability::ViaLocalAreaNetwork;
            else if (v == "mobile")
                n = NetworkReachability::ViaCarrierDataNetwork;
            else if (v == "none")
                n = NetworkReachability::NotReachable;
            else
                return fmt::format(
                    "platform key \"network\" takes true, false, \"wifi\", \"mobile\" or \"none\", not {}",
                    v.dump());
            apply.push_back([this, n] { device.network = n; });
        } else if (key == "camera") {
            // "granted" | "denied" | "undetermined", or {"permission", "answer", "camera", "torch"}
            Json obj = v.is_string() ? Json{{"permission", v}} : v;
            if (!obj.is_object())
                return fmt::format(
                    "platform key \"camera\" takes \"granted\", \"denied\", \"undetermined\" or an "
                    "object, not {}",
                    v.dump());
            CameraPermission permission = device.permission, answer = device.permissionAnswer;
            bool hasCamera = device.hasCamera, hasTorch = device.hasTorch;
            for (auto c = obj.begin(); c != obj.end(); ++c) {
                if (c.key() == "permission" || c.key() == "answer") {
                    auto p = c->is_string() ? PermissionFrom(c->get<std::string>()) : std::nullopt;
                    if (!p)
                        return fmt::format(
                            "platform key \"camera\": \"{}\" takes \"granted\", \"denied\" or "
                            "\"undetermined\", not {}",
                            c.key(), c->dump());
                    (c.key() == "permission" ? permission : answer) = *p;
                } else if (c.key() == "camera" || c.key() == "torch") {
                    if (!c->is_boolean())
                        return fmt::format("platform key \"camera\": \"{}\" takes true or false", c.key());
                    (c.key() == "camera" ? hasCamera : hasTorch) = c->get<bool>();
                } else {
                    return fmt::format(
                        "platform key \"camera\": unknown field \"{}\" (permission, answer, camera, "
                        "torch)",
                        c.key());
                }
            }
            apply.push_back([=, this] {
                device.permission = permission;
                device.permissionAnswer = answer;
                device.hasCamera = hasCamera;
                device.hasTorch = hasTorch;
            });
        } else if (key == "haptics") {
            if (auto e = NeedBool(key, v)) return e;
            apply.push_back([this, on = v.get<bool>()] { device.SetActive(on); });
        } else if (key == "clock") {
            auto t = v.is_string() ? LocalDateTime::Parse(v.get<std::string>()) : std::nullopt;
            if (!t)
                return fmt::format(
                    "platform key \"clock\" takes a local time like \"2026-12-28T13:05:00\", not {}",
                    v.dump());
            apply.push_back([this, t = *t] { clock.Set(t); });
        } else if (key == "background") {
            if (auto e = NeedNumber(key, v, 0)) return e;
            background = v.get<double>();
        } else if (key == "openedFromNotification") {
            if (auto e = NeedBool(key, v)) return e;
            apply.push_back([this, on = v.get<bool>()] { notifications.openedFromNotification = on; });
        } else if (key == "dependencies") {
            std::optional<DependencyStatus> status;
            if (v == "available") status = DependencyStatus::Available;
            if (v == "unavailable") status = DependencyStatus::UnavailableOther;
            if (!status)
                return fmt::format(
                    "platform key \"dependencies\" takes \"available\" or \"unavailable\", not {}", v.dump());
            apply.push_back([this, s = *status] { analytics.dependencyStatus = s; });
        } else if (key == "remoteConfig") {
            if (!v.is_object())
                return "platform key \"remoteConfig\" takes an object {values, outcome, throttleSeconds}";
            std::map<std::string, Json> values = remoteConfig.serverValues;
            FakeFetchOutcome outcome = remoteConfig.outcome;
            double throttle = remoteConfig.throttleSeconds;
            for (auto c = v.begin(); c != v.end(); ++c) {
                if (c.key() == "values") {
                    if (!c->is_object()) return "platform key \"remoteConfig\": \"values\" takes an object";
                    values.clear();
                    for (auto x = c->begin(); x != c->end(); ++x) values[x.key()] = x.value();
                } else if (c.key() == "outcome") {
                    static const std::map<std::string, FakeFetchOutcome> kOutcomes = {
                        {"success", FakeFetchOutcome::Success},
                        {"throttled", FakeFetchOutcome::Throttled},
                        {"failure", FakeFetchOutcome::Failure},
                        {"pending", FakeFetchOutcome::Pending}};
                    auto o = c->is_string() ? kOutcomes.find(c->get<std::string>()) : kOutcomes.end();
                    if (o == kOutcomes.end())
                        return fmt::format(
                            "platform key \"remoteConfig\": \"outcome\" takes \"success\", "
                            "\"throttled\", \"failure\" or \"pending\", not {}",
                            c->dump());
                    outcome = o->second;
                } else if (c.key() == "throttleSeconds") {
                    if (auto e = NeedNumber("remoteConfig.throttleSeconds", *c, 0)) return e;
                    throttle = c->get<double>();
                } else {
                    return fmt::format(
                        "platform key \"remoteConfig\": unknown field \"{}\" (values, outcome, "
                        "throttleSeconds)",
                        c.key());
                }
            }
            apply.push_back([=, this] {
                remoteConfig.serverValues = values;
                remoteConfig.outcome = outcome;
                remoteConfig.throttleSeconds = throttle;
            });
        } else {
            return fmt::format(
                "unknown platform key \"{}\" (known: interstitialReady, rewardedReady, bannerReady, "
                "mrecReady, "
                "appOpenReady, secondaryReady, loadFails, rewardEarned, displayFails, adSeconds, closeAd, "
                "network, "
                "camera, haptics, clock, background, openedFromNotification, dependencies, remoteConfig)",
                key);
        }
    }
    for (auto& f : apply) f();
    if (background) Background(*background);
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
