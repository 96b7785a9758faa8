/*
 * Turns the JSON value of a platform key into a change that can be applied to the fakes later.
 * Reading and applying are kept apart: a parser, with const access to the fakes, yields a typed
 * value or an error text, and Key binds that value to a function that writes it. Settings with
 * several fields start from the fakes' present state, so a partial object becomes a complete one
 * before it is applied. The entries live in one constant table, shared by the lookup functions at
 * the end.
 */
#include "platform/fake/platform_keys.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"
#include "platform/fake/fake_platform.h"

namespace brasslyn {

namespace {

using Json = nlohmann::json;

// A key's two halves: the parser reads the value (or says what is wrong), the apply puts it into
// the fakes.
template <class T>
using Parser = std::optional<T> (*)(const FakePlatform& fakes, const std::string& key, const Json& v,
                                    std::string& error);
// A plain function pointer, so the lambdas given for it cannot capture. The table spells out T in
// Key<T> because a lambda's conversion to this type is not considered when T is deduced.
template <class T>
using Apply = void (*)(FakePlatform& fakes, const T& value);

// Hides T behind std::function, so entries of different value types fit in one vector, while T
// still forces a parser and its apply to agree on the type.
template <class T>
PlatformKey Key(std::string name, Parser<T> parse, Apply<T> apply, bool appliesLast = false) {
    auto read = [name, parse, apply](const FakePlatform& fakes, const Json& v,
                                     std::string& error) -> std::optional<PlatformChange> {
        std::optional<T> value = parse(fakes, name, v, error);
        if (!value) return std::nullopt;
        // The value moves into the change, which therefore does not need the JSON to be there when
        // it runs. T must be copyable, as std::function requires that of what it holds.
        return PlatformChange([apply, value = std::move(*value)](FakePlatform& f) { apply(f, value); });
    };
    return {name, read, appliesLast};
}

// ---- parsers

std::optional<bool> Bool(const FakePlatform&, const std::string& key, const Json& v, std::string& error) {
    // Strict on type: 0, 1 and "true" are refused rather than converted.
    if (v.is_boolean()) return v.get<bool>();
    error = fmt::format("platform key \"{}\" takes true or false, not {}", key, v.dump());
    return std::nullopt;
}

std::optional<double> Seconds(const FakePlatform&, const std::string& key, const Json& v,
                              std::string& error) {
    // The type test comes first because get would throw on a string. 0 and fractions pass; -1 ends
    // in the error.
    if (v.is_number() && v.get<double>() >= 0) return v.get<double>();
    error =
        fmt::format("platform key \"{}\" takes a number of seconds of at least {}, not {}", key, 0, v.dump());
    return std::nullopt;
}

std::optional<std::string> Text(const FakePlatform&, const std::string& key, const Json& v,
                                std::string& error) {
    if (v.is_string()) return v.get<std::string>();
    error = fmt::format("platform key \"{}\" takes a string, not {}", key, v.dump());
    return std::nullopt;
}

using KindFlags = std::array<bool, kAdKindCount>;

// Gives one flag per ad kind. A boolean sets them all to its value; a list sets the kinds it names
// and clears the rest, so the result replaces the earlier setting instead of adding to it. An
// empty list equals false, and a kind named twice is harmless.
std::optional<KindFlags> AdKinds(const FakePlatform&, const std::string&, const Json& v, std::string& error) {
    KindFlags fails{};
    if (v.is_boolean()) {
        fails.fill(v.get<bool>());
        return fails;
    }
    if (!v.is_array()) {
        error = fmt::format("platform key \"loadFails\" takes true, false or a list of ad kinds, not {}",
                            v.dump());
        return std::nullopt;
    }
    for (const Json& name : v) {
        // A non-string becomes nullopt here, as get would throw on it, and shares the error below
        // with an unknown name. One bad element rejects the whole list.
        auto kind = name.is_string() ? EnumFromName<AdKind>(name.get<std::string>()) : std::nullopt;
        if (!kind) {
            error = fmt::format(
                "platform key \"loadFails\": {} is not an ad kind (interstitial, rewarded, banner, mrec, "
                "app_open, secondary)",
                name.dump());
            return std::nullopt;
        }
        fails[static_cast<size_t>(*kind)] = true;
    }
    return fails;
}

// Booleans are shorthand: true stands for the local network, false for no connection. JSON of
// another type compares unequal to a string, so a number or null falls through to the error.
std::optional<NetworkReachability> Network(const FakePlatform&, const std::string&, const Json& v,
                                           std::string& error) {
    if (v.is_boolean())
        return v.get<bool>() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
    if (v == "wifi" || v == "lan") return NetworkReachability::ViaLocalAreaNetwork;
    if (v == "mobile") return NetworkReachability::ViaCarrierDataNetwork;
    if (v == "none") return NetworkReachability::NotReachable;
    error = fmt::format(
        "platform key \"network\" takes true, false, \"wifi\", \"mobile\" or \"none\", not {}", v.dump());
    return std::nullopt;
}

// The full camera state to apply, not just the fields a script gave, so the apply can write every
// field without knowing which were present.
struct CameraSetting {
    CameraPermission permission, answer;
    bool hasCamera, hasTorch;
};

// "granted" is the scripts' word for Authorized and is matched first; other words are looked up
// among the enum's own names.
std::optional<CameraPermission> PermissionFrom(const std::string& s) {
    if (s == "granted") return CameraPermission::Authorized;
    return EnumFromName<CameraPermission>(s);
}

// "granted" | "denied" | "undetermined", or {"permission", "answer", "camera", "torch"}; what the
// object leaves out stays as it is.
std::optional<CameraSetting> Camera(const FakePlatform& fakes, const std::string&, const Json& v,
                                    std::string& error) {
    // The short form is rewritten as the object form, so one loop checks both: "denied" becomes
    // {"permission": "denied"} and changes the permission alone.
    Json obj = v.is_string() ? Json{{"permission", v}} : v;
    if (!obj.is_object()) {
        error = fmt::format(
            "platform key \"camera\" takes \"granted\", \"denied\", \"undetermined\" or an object, not {}",
            v.dump());
        return std::nullopt;
    }
    const FakeDevice& device = fakes.device;
    // Filled from the device as it stands when the key is read. With a camera and a torch present,
    // {"torch": false} yields hasCamera true and hasTorch false. This is a local copy, so an error
    // halfway leaves the device as it was.
    CameraSetting c{device.permission, device.permissionAnswer, device.hasCamera, device.hasTorch};
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key() == "permission" || it.key() == "answer") {
            auto p = it->is_string() ? PermissionFrom(it->get<std::string>()) : std::nullopt;
            if (!p) {
                error = fmt::format(
                    "platform key \"camera\": \"{}\" takes \"granted\", \"denied\" or \"undetermined\", not "
                    "{}",
                    it.key(), it->dump());
                return std::nullopt;
            }
            (it.key() == "permission" ? c.permission : c.answer) = *p;
        } else if (it.key() == "camera" || it.key() == "torch") {
            if (!it->is_boolean()) {
                error = fmt::format("platform key \"camera\": \"{}\" takes true or false", it.key());
                return std::nullopt;
            }
            (it.key() == "camera" ? c.hasCamera : c.hasTorch) = it->get<bool>();
        } else {
            error = fmt::format(
                "platform key \"camera\": unknown field \"{}\" (permission, answer, camera, torch)",
                it.key());
            return std::nullopt;
        }
    }
    return c;
}

std::optional<LocalDateTime> Clock(const FakePlatform&, const std::string&, const Json& v,
                                   std::string& error) {
    auto t = v.is_string() ? LocalDateTime::Parse(v.get<std::string>()) : std::nullopt;
    if (!t)
        error = fmt::format("platform key \"clock\" takes a local time like \"2026-12-28T13:05:00\", not {}",
                            v.dump());
    return t;
}

std::optional<DependencyStatus> Dependencies(const FakePlatform&, const std::string&, const Json& v,
                                             std::string& error) {
    if (v == "available") return DependencyStatus::Available;
    if (v == "unavailable") return DependencyStatus::UnavailableOther;
    error =
        fmt::format("platform key \"dependencies\" takes \"available\" or \"unavailable\", not {}", v.dump());
    return std::nullopt;
}

struct RemoteConfigSetting {
    std::map<std::string, Json> values;
    FakeFetchOutcome outcome;
    double throttleSeconds;
};

// {values, outcome, throttleSeconds}; what the object leaves out stays as it is.
std::optional<RemoteConfigSetting> RemoteConfigOf(const FakePlatform& fakes, const std::string&,
                                                  const Json& v, std::string& error) {
    if (!v.is_object()) {
        error = "platform key \"remoteConfig\" takes an object {values, outcome, throttleSeconds}";
        return std::nullopt;
    }
    const FakeRemoteConfig& rc = fakes.remoteConfig;
    // Starting from the current settings means {"outcome": "failure"} keeps the server values and
    // the throttle time.
    RemoteConfigSetting r{rc.serverValues, rc.outcome, rc.throttleSeconds};
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() == "values") {
            if (!it->is_object()) {
                error = "platform key \"remoteConfig\": \"values\" takes an object";
                return std::nullopt;
            }
            // The values are replaced as a whole, not merged by key: with {"a": 1} set before,
            // {"b": 2} leaves just b, and {} leaves none. Their JSON types are not checked here.
            r.values.clear();
            for (auto x = it->begin(); x != it->end(); ++x) r.values[x.key()] = x.value();
        } else if (it.key() == "outcome") {
            static const std::map<std::string, FakeFetchOutcome> kOutcomes = {
                {"success", FakeFetchOutcome::Success},
                {"throttled", FakeFetchOutcome::Throttled},
                {"failure", FakeFetchOutcome::Failure},
                {"pending", FakeFetchOutcome::Pending}};
            auto o = it->is_string() ? kOutcomes.find(it->get<std::string>()) : kOutcomes.end();
            if (o == kOutcomes.end()) {
                error = fmt::format(
                    "platform key \"remoteConfig\": \"outcome\" takes \"success\", \"throttled\", "
                    "\"failure\" "
                    "or \"pending\", not {}",
                    it->dump());
                return std::nullopt;
            }
            r.outcome = o->second;
        } else if (it.key() == "throttleSeconds") {
            // Borrows the Seconds rule under a dotted name, so its message points to the inner
            // field; error is already filled when it returns nothing.
            auto s = Seconds(fakes, "remoteConfig.throttleSeconds", *it, error);
            if (!s) return std::nullopt;
            r.throttleSeconds = *s;
        } else {
            error = fmt::format(
                "platform key \"remoteConfig\": unknown field \"{}\" (values, outcome, throttleSeconds)",
                it.key());
            return std::nullopt;
        }
    }
    return r;
}

// ---- applies

template <AdKind kind>
void SetReady(FakePlatform& f, const bool& on) {
    // The ad kind is a template argument because an Apply is a bare function pointer, with no room
    // for a captured kind.
    f.ads.script.ready[static_cast<size_t>(kind)] = on;
}

// Built on the first call and unchanged afterwards, so pointers and spans into it stay valid.
// "background" alone sets appliesLast: in a step that also sets the clock, the clock is set first
// and the time in the background counts from there.
const std::vector<PlatformKey>& Table() {
    static const std::vector<PlatformKey> table = {
        Key<bool>("interstitialReady", Bool, SetReady<AdKind::Interstitial>),
        Key<bool>("rewardedReady", Bool, SetReady<AdKind::Rewarded>),
        Key<bool>("bannerReady", Bool, SetReady<AdKind::Banner>),
        Key<bool>("mrecReady", Bool, SetReady<AdKind::MediumRectangle>),
        Key<bool>("appOpenReady", Bool, SetReady<AdKind::AppOpen>),
        Key<bool>("secondaryReady", Bool, SetReady<AdKind::SecondaryInterstitial>),
        Key<KindFlags>("loadFails", AdKinds,
                       [](FakePlatform& f, const KindFlags& k) { f.ads.script.loadFails = k; }),
        Key<bool>("rewardEarned", Bool,
                  [](FakePlatform& f, const bool& on) { f.ads.script.rewardEarned = on; }),
        Key<bool>("displayFails", Bool,
                  [](FakePlatform& f, const bool& on) { f.ads.script.displayFails = on; }),
        Key<double>("adSeconds", Seconds,
                    [](FakePlatform& f, const double& s) { f.ads.script.adSeconds = s; }),
        Key<bool>("closeAd", Bool,
                  [](FakePlatform& f, const bool& on) {
                      // An action, not a setting: true closes the shown ad when applied, and false
                      // is accepted but does nothing.
                      if (on) f.ads.CloseShownAd();
                  }),
        Key<NetworkReachability>("network", Network,
                                 [](FakePlatform& f, const NetworkReachability& n) { f.device.network = n; }),
        Key<CameraSetting>("camera", Camera,
                           [](FakePlatform& f, const CameraSetting& c) {
                               f.device.permission = c.permission;
                               f.device.permissionAnswer = c.answer;
                               f.device.hasCamera = c.hasCamera;
                               f.device.hasTorch = c.hasTorch;
                           }),
        Key<bool>("haptics", Bool, [](FakePlatform& f, const bool& on) { f.device.SetActive(on); }),
        Key<LocalDateTime>("clock", Clock, [](FakePlatform& f, const LocalDateTime& t) { f.clock.Set(t); }),
        // The file a recorded run writes to: its replay answers "Record play" as the recording did.
        Key<std::string>("recordingTo", Text,
                         [](FakePlatform& f, const std::string& file) { f.recording.SetCurrentFile(file); }),
        Key<double>(
            "background", Seconds, [](FakePlatform& f, const double& s) { f.Background(s); }, true),
        Key<bool>("openedFromNotification", Bool,
                  [](FakePlatform& f, const bool& on) { f.notifications.openedFromNotification = on; }),
        Key<DependencyStatus>(
            "dependencies", Dependencies,
            [](FakePlatform& f, const DependencyStatus& s) { f.analytics.dependencyStatus = s; }),
        Key<RemoteConfigSetting>("remoteConfig", RemoteConfigOf,
                                 [](FakePlatform& f, const RemoteConfigSetting& r) {
                                     // These steer later fetches; values already fetched or
                                     // activated are not touched here.
                                     f.remoteConfig.serverValues = r.values;
                                     f.remoteConfig.outcome = r.outcome;
                                     f.remoteConfig.throttleSeconds = r.throttleSeconds;
                                 }),
    };
    return table;
}

}  // namespace

std::span<const PlatformKey> PlatformKeys() {
    return Table();
}

// Compares names exactly, and an unknown one gives null. The pointer refers to the static table,
// so the caller must not free it.
const PlatformKey* FindPlatformKey(const std::string& name) {
    for (const PlatformKey& key : Table())
        if (key.name == name) return &key;
    return nullptr;
}

std::string KnownPlatformKeys() {
    std::string names;
    for (const PlatformKey& key : Table()) names += (names.empty() ? "" : ", ") + key.name;
    return names;
}

}  // namespace brasslyn
