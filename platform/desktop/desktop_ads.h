#pragma once
// The desktop's ad SDKs over house ads. Mediation events come on the main thread, the frame after
// the call; app-open and secondary-interstitial callbacks come from a worker thread, as a real
// app-open SDK's may. Fill and failure rates and the ad units come from DesktopSettings.
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "platform/ads.h"
#include "platform/callback_thread.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/house_ads.h"

namespace brasslyn {

class World;

class DesktopAds final : public AdMediation, public AppOpenSdk {
  public:
    DesktopAds(World& world, const DesktopSettings& settings, HouseAds& house, CallbackThread& sdkThread);
    void Tick();

    void Initialize(std::function<void()> initialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetExtraParameter(const std::string&, const std::string&) override {}
    void SetInterstitialEvents(FullScreenAdEvents events) override { events_[0] = std::move(events); }
    void LoadInterstitial() override { LoadFullScreen(AdKind::Interstitial); }
    bool IsInterstitialReady() const override { return loaded_[0]; }
    void ShowInterstitial(const std::string& placement) override {
        ShowFullScreen(AdKind::Interstitial, placement);
    }
    void SetRewardedEvents(FullScreenAdEvents events) override { events_[1] = std::move(events); }
    void LoadRewarded() override { LoadFullScreen(AdKind::Rewarded); }
    bool IsRewardedReady() const override { return loaded_[1]; }
    void ShowRewarded(const std::string& placement) override { ShowFullScreen(AdKind::Rewarded, placement); }
    void SetBannerEvents(ViewAdEvents events) override { views_[0] = std::move(events); }
    void CreateBanner(const BannerOptions& options) override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetMediumRectangleEvents(ViewAdEvents events) override { views_[1] = std::move(events); }
    void CreateMediumRectangle(AdViewPosition position) override;
    void ShowMediumRectangle() override;
    void HideMediumRectangle() override;

    void Start(std::function<void()> done) override;
    void LoadAppOpenAd(AppOpenLoaded answer) override;
    std::shared_ptr<SecondaryInterstitial> CreateSecondaryInterstitial(
        SecondaryInterstitial::Events events) override;

    // Decides one load: nothing when it fills, else the error. Main thread.
    std::optional<AdError> DecideLoad();
    // Shows a house card for the app-open SDK; its callbacks go to the SDK thread.
    bool ShowSdkCard(AdKind kind, std::function<void()> displayed, std::function<void()> closed);
    World& world() { return world_; }
    CallbackThread& sdkThread() { return sdkThread_; }
    const DesktopSettings& settings() const { return settings_; }

  private:
    void LoadFullScreen(AdKind kind);
    void ShowFullScreen(AdKind kind, const std::string& placement);
    void LoadView(AdKind kind);
    void UpdateViews();
    void Later(std::function<void()> work) { later_.push_back(std::move(work)); }
    AdRevenue Revenue(AdKind kind, const std::string& unit) const;

    World& world_;
    const DesktopSettings& settings_;
    HouseAds& house_;
    CallbackThread& sdkThread_;
    std::mt19937 rng_;
    bool initialized_ = false;
    std::string userId_;
    std::array<FullScreenAdEvents, 2> events_;  // interstitial, rewarded
    std::array<bool, 2> loaded_{};
    std::array<ViewAdEvents, 2> views_;  // banner, medium rectangle
    std::array<bool, 2> viewLoaded_{}, viewShown_{};
    std::vector<std::function<void()>> later_, running_;
};

}  // namespace brasslyn
