#pragma once
// The desktop services' settings, from platform.json in the data folder (every key optional; see
// platform/README.md). Keys and ad-unit ids live here and are never written to a log or a trace.
#include <filesystem>
#include <string>
#include <vector>

namespace brasslyn {

struct DesktopSettings {
    std::string adSdkKey;
    std::string interstitialAdUnit, rewardedAdUnit, bannerAdUnit, mrecAdUnit, appOpenAdUnit, secondaryAdUnit;
    double adFillRate = 1.0;     // share of loads that bring an ad
    double adFailureRate = 0.0;  // share of loads that fail with an error (checked first)
    double adRevenue = 0.0;      // reported per shown house ad, USD
    std::vector<std::string> houseAdGuns;
    std::string analyticsSinkUrl;  // events are POSTed here as JSON when set (http or https)
    std::string remoteConfigUrl;   // http, https or file
    std::string remoteConfigFile;  // a local JSON file, relative to the data folder; used when no URL is set

    DesktopSettings();  // the built-in values
    // The built-in values overlaid with the file's; a missing file is not an error, a bad one is
    // logged (with its path and the key) and the built-in values stand.
    static DesktopSettings Load(const std::filesystem::path& dataDir);
};

}  // namespace brasslyn
