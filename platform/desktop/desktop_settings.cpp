/*
 * Builds the desktop settings in two layers: the constructor fills in the built-in values, then
 * Load replaces a field only where platform.json holds its key and the value passes that key's
 * check. Keys are judged one by one, so a bad value costs only its own setting, while a file that
 * is nested too deeply or is not an object leaves the built-ins untouched. Service addresses also
 * pass through CheckServiceUrl, so a refused one stays empty, as if it had not been set.
 */
#include "platform/desktop/desktop_settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_guard.h"
#include "platform/desktop/http.h"

namespace brasslyn {

DesktopSettings::DesktopSettings()
    // Built-in ids of the house-ad stand-in; a real SDK build replaces them in platform.json.
    : adSdkKey(std::string("HOUSEADS") + std::string(78, 'x')),
      interstitialAdUnit("b1a5500000000001"),
      rewardedAdUnit("b1a5500000000002"),
      bannerAdUnit("b1a5500000000003"),
      mrecAdUnit("b1a5500000000004"),
      appOpenAdUnit("b1a5500000000005"),
      secondaryAdUnit("b1a5500000000006"),
      houseAdGuns{"Glock 17",     "Beretta 92",   "CZ 75", "Desert Eagle",
                  "Colt M1991A1", "Stechkin APS", "Ez9",   "MP8"} {}

DesktopSettings DesktopSettings::Load(const std::filesystem::path& dataDir) {
    DesktopSettings s;
    std::filesystem::path path = dataDir / "platform.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return s;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Depth is judged on the raw text, so a file nested too deeply never reaches the parser.
    if (auto deep = CheckJsonDepth(content)) {
        Debug::LogError("{}: {}; the built-in platform settings are used", path.string(), *deep);
        return s;
    }
    // The two flags turn exceptions off and allow comments in the file. A syntax error gives a
    // discarded value, which then fails the object test.
    nlohmann::json j = nlohmann::json::parse(content, nullptr, false, true);
    if (!j.is_object()) {
        Debug::LogError("{}: not a JSON object; the built-in platform settings are used", path.string());
        return s;
    }
    // The message names the key but not its value, because the same helper reads the SDK key and
    // the ad-unit ids.
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (j[key].is_string())
            out = j[key].get<std::string>();
        else
            Debug::LogError("{}: \"{}\" must be a string; the built-in value is used", path.string(), key);
    };
    auto rate = [&](const char* key, double& out, double max) {
        if (!j.contains(key)) return;
        if (j[key].is_number() && j[key].get<double>() >= 0 && j[key].get<double>() <= max)
            out = j[key].get<double>();
        else
            Debug::LogError("{}: \"{}\" must be a number from 0 to {}; the built-in value is used",
                            path.string(), key, max);
    };
    text("adSdkKey", s.adSdkKey);
    text("interstitialAdUnit", s.interstitialAdUnit);
    text("rewardedAdUnit", s.rewardedAdUnit);
    text("bannerAdUnit", s.bannerAdUnit);
    text("mrecAdUnit", s.mrecAdUnit);
    text("appOpenAdUnit", s.appOpenAdUnit);
    text("secondaryAdUnit", s.secondaryAdUnit);
    rate("adFillRate", s.adFillRate, 1);
    rate("adFailureRate", s.adFailureRate, 1);
    rate("adRevenue", s.adRevenue, 1000);
    // A missing key, a wrong type and an empty string all leave `url` empty and stop here; `text`
    // has already logged the wrong type.
    auto address = [&](const char* key, std::string& out, bool allowFile) {
        std::string url;
        text(key, url);
        if (url.empty()) return;
        if (auto problem = CheckServiceUrl(url, allowFile))
            Debug::LogError("{}: \"{}\" is not used: {}", path.string(), key, *problem);
        else
            out = url;
    };
    address("analyticsSinkUrl", s.analyticsSinkUrl, false);
    address("remoteConfigUrl", s.remoteConfigUrl, true);
    text("remoteConfigFile", s.remoteConfigFile);
    if (j.contains("houseAdGuns")) {
        const auto& guns = j["houseAdGuns"];
        // One bad entry rejects the whole list: ["CZ 75", 9] keeps the built-in names, and so does
        // an empty list.
        bool ok = guns.is_array() && !guns.empty();
        for (const auto& g : guns) ok = ok && g.is_string();
        if (ok)
            s.houseAdGuns = guns.get<std::vector<std::string>>();
        else
            Debug::LogError("{}: \"houseAdGuns\" must be a list of names; the built-in list is used",
                            path.string());
    }
    return s;
}

}  // namespace brasslyn
