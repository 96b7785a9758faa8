#pragma once
// The desktop's ad SDKs: the mediation core over house ads. Mediation events come on the main
// thread, a frame after the call; app-open and secondary-interstitial callbacks come from a worker
// thread, as a real app-open SDK's may. Fill and failure rates, revenue and the ad units come from
// DesktopSettings.
#include <optional>
#include <random>

#include "platform/ad_network.h"
#include "platform/callback_thread.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/house_ads.h"
#include "platform/mediation_core.h"

namespace brasslyn {

class World;

class DesktopAds final : private AdNetwork, public MediationCore {
  public:
    DesktopAds(World& world, const DesktopSettings& settings, HouseAds& house, CallbackThread& sdkThread);

  private:
    // AdNetwork
    LoadAnswer AnswerLoad(AdKind kind, bool initialized) override;
    std::optional<AdError> Present(AdKind kind, AdScreenEvents events) override;
    void ShowViews(bool banner, bool mrec) override;
    AdRevenue Revenue(AdKind kind) const override;

    World& world_;
    const DesktopSettings& settings_;
    HouseAds& house_;
    std::mt19937 rng_;
};

}  // namespace brasslyn
