/*
 * Answers the mediation core's questions with house ads: random draws decide the loads, HouseAds
 * does the showing, and the settings supply the ad units and revenue.
 */
#include "platform/desktop/desktop_ads.h"

#include <array>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace brasslyn {

namespace {

constexpr int kLoadErrorCode = -1;
constexpr const char* kHouseNetwork = "Brasslyn House Ads";

// The ad unit of each AdKind.
constexpr std::array<std::string DesktopSettings::*, kAdKindCount> kUnits = {
    &DesktopSettings::interstitialAdUnit, &DesktopSettings::rewardedAdUnit,
    &DesktopSettings::bannerAdUnit,       &DesktopSettings::mrecAdUnit,
    &DesktopSettings::appOpenAdUnit,      &DesktopSettings::secondaryAdUnit};

}  // namespace

// The core receives this object as its network before the members below are set; AdNetwork, the
// first base, is already constructed then. World, settings and house are held by reference and
// must outlive this object.
DesktopAds::DesktopAds(World& world, const DesktopSettings& settings, HouseAds& house,
                       CallbackThread& sdkThread)
    : MediationCore(world, *this, &sdkThread),
      world_(world),
      settings_(settings),
      house_(house),
      rng_(std::random_device{}()) {}

LoadAnswer DesktopAds::AnswerLoad(AdKind kind, bool initialized) {
    if (!initialized && (kind == AdKind::Interstitial || kind == AdKind::Rewarded))
        return {LoadOutcome::Failed, AdError{kLoadErrorCode, "the ad SDK is not initialised"}};
    // One draw picks among three outcomes, with the fill rate applying to loads that did not fail.
    // With a failure rate of 0.1 and a fill rate of 0.8, r below 0.1 fails, r below 0.1 + 0.9 *
    // 0.8 = 0.82 fills, and the rest is no fill.
    double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (r < settings_.adFailureRate)
        return {LoadOutcome::Failed, AdError{kLoadErrorCode, "house ads: simulated network error"}};
    if (r < settings_.adFailureRate + (1 - settings_.adFailureRate) * settings_.adFillRate)
        return {LoadOutcome::Filled, {}};
    return {LoadOutcome::Failed, AdError{kAdNoFillCode, "No fill"}};
}

std::optional<AdError> DesktopAds::Present(AdKind kind, AdScreenEvents events) {
    if (!house_.Show(kind, std::move(events), world_.time().unscaledTimeMicros))
        return AdError{kAdShowErrorCode, "another ad is on screen"};
    // Reached only when the ad went up, so a refused one leaves the pointer as it was.
    world_.input().SetPointerBlocked(true);  // the card takes every touch from now on
    return std::nullopt;
}

void DesktopAds::ShowViews(bool banner, bool mrec) {
    house_.SetBanner(banner);
    house_.SetMrec(mrec);
}

AdRevenue DesktopAds::Revenue(AdKind kind) const {
    // kUnits is indexed by the value of the kind, so its entries must keep the order of AdKind.
    return AdRevenue{kHouseNetwork, settings_.*kUnits[static_cast<size_t>(kind)], {}, settings_.adRevenue};
}

}  // namespace brasslyn
