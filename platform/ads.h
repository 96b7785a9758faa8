#pragma once
// The two ad SDKs as the game's ad components use them.
//
// AdMediation: interstitial, rewarded, banner and medium rectangle. Every event arrives on the main
// thread, during a frame, never inside the call that caused it.
//
// AppOpenSdk: the app-open ad and a secondary interstitial. Its callbacks may arrive on ANY thread
// (the desktop implementation delivers them from a worker thread), so handlers must hand their work
// to the main thread themselves.
//
// Ad-unit ids and SDK keys are settings of the implementation; the game never sees or logs them
// except as the ad_unit_name of a revenue report.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/enum_names.h"

namespace brasslyn {

enum class AdKind { Interstitial, Rewarded, Banner, MediumRectangle, AppOpen, SecondaryInterstitial };

// The names of the `ad` trace events and the fakes' script keys.
template <>
struct EnumNames<AdKind> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<AdKind, const char*> kTable[] = {
        {AdKind::Interstitial, "interstitial"},
        {AdKind::Rewarded, "rewarded"},
        {AdKind::Banner, "banner"},
        {AdKind::MediumRectangle, "mrec"},
        {AdKind::AppOpen, "app_open"},
        {AdKind::SecondaryInterstitial, "secondary"},
    };
};
constexpr size_t kAdKindCount = std::size(EnumNames<AdKind>::kTable);
static_assert(static_cast<size_t>(AdKind::SecondaryInterstitial) + 1 == kAdKindCount,
              "a name for every AdKind");

struct AdError {
    int code = 0;
    std::string message;
};

// A paid-revenue report of the mediation SDK; revenue in US dollars.
struct AdRevenue {
    std::string networkName;  // the network that paid
    std::string adUnitId;
    std::string format;  // "INTER", "REWARDED", "BANNER", "MREC"
    double revenue = 0;
};

// A paid event of the app-open SDK: micro-units of the currency.
struct AdValue {
    std::string currencyCode = "USD";
    int64_t valueMicros = 0;
};

struct FullScreenAdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> displayed;
    std::function<void(const AdError&)> displayFailed;
    std::function<void()> clicked;
    std::function<void()> hidden;
    std::function<void()> rewardReceived;  // rewarded ads only, before hidden
    std::function<void(const AdRevenue&)> revenuePaid;
};

struct ViewAdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> clicked;
    std::function<void(const AdRevenue&)> revenuePaid;
};

enum class AdViewPosition { BottomCenter, CenterLeft, Center, TopCenter };

// How tall the banner is on the screen, in pixels; while it shows, the UI keeps this strip along
// the bottom edge free (UiSystem::SetReservedBottom).
constexpr float kBannerHeightPixels = 100;

struct BannerOptions {
    AdViewPosition position = AdViewPosition::BottomCenter;
    int width = 320;
    uint32_t backgroundRgba = 0x000000ff;
};

class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // Starts the SDK with its configured key; `initialized` runs on the main thread once it is up.
    virtual void Initialize(std::function<void()> initialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;

    virtual void SetInterstitialEvents(FullScreenAdEvents events) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void SetRewardedEvents(FullScreenAdEvents events) = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded(const std::string& placement) = 0;

    // Creating a view also loads it; a failed view is created again by the game.
    virtual void SetBannerEvents(ViewAdEvents events) = 0;
    virtual void CreateBanner(const BannerOptions& options) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void SetMediumRectangleEvents(ViewAdEvents events) = 0;
    virtual void CreateMediumRectangle(AdViewPosition position) = 0;
    virtual void ShowMediumRectangle() = 0;
    virtual void HideMediumRectangle() = 0;
};

// One loaded app-open ad. Show at most once; callbacks on any thread.
class AppOpenAd {
  public:
    struct Events {
        std::function<void()> presented;
        std::function<void()> impression;
        std::function<void(const AdValue&)> paid;
        std::function<void()> dismissed;
        std::function<void(const AdError&)> failedToPresent;
    };
    virtual ~AppOpenAd() = default;
    virtual void Show(Events events) = 0;
};

// The secondary interstitial object: created with its events, then loaded; callbacks on any thread.
class SecondaryInterstitial {
  public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> loadFailed;
        std::function<void()> closed;
        std::function<void(const AdError&)> failedToShow;
        std::function<void(const AdValue&)> paid;
    };
    virtual ~SecondaryInterstitial() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // No callback of this object runs after Destroy returns.
    virtual void Destroy() = 0;
};

class AppOpenSdk {
  public:
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

    virtual ~AppOpenSdk() = default;
    // Starts the SDK; `done` may run on any thread.
    virtual void Start(std::function<void()> done) = 0;
    // Exactly one answer, on any thread: an ad, or nullptr with the error.
    virtual void LoadAppOpenAd(AppOpenLoaded answer) = 0;
    virtual std::shared_ptr<SecondaryInterstitial> CreateSecondaryInterstitial(
        SecondaryInterstitial::Events events) = 0;
};

}  // namespace brasslyn
