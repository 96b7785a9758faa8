#pragma once
// Scripted stand-ins for the two ad SDKs. Nothing is ready until a script says so; a load waits
// unanswered until its kind is made ready (it then loads on the next frame) or loads are made to
// fail. A shown full-screen ad is displayed on the next frame and closes by itself after
// adSeconds of real time (1 s unless set; 0 keeps it up until closeAd). Every answer arrives on the
// main thread during the platform pump, never inside the call that asked.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads.h"

namespace brasslyn {

class World;

struct FakeAdScript {
    std::array<bool, 6> ready{};      // by AdKind
    std::array<bool, 6> loadFails{};  // by AdKind
    bool rewardEarned = true;
    bool displayFails = false;
    double adSeconds = 1.0;
    double revenue = 0.01;  // USD per shown ad
};

class FakeAds final : public AdMediation, public AppOpenSdk {
  public:
    explicit FakeAds(World& world) : world_(world) {}

    FakeAdScript script;
    void Tick();
    // Closes whatever full-screen ad is up, as the player's close button would.
    void CloseShownAd();
    bool AdShowing() const { return !showing_.empty(); }
    nlohmann::ordered_json State() const;

    // AdMediation
    void Initialize(std::function<void()> initialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetInterstitialEvents(FullScreenAdEvents events) override { interstitial_ = std::move(events); }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return loaded_[Index(AdKind::Interstitial)]; }
    void ShowInterstitial(const std::string& placement) override;
    void SetRewardedEvents(FullScreenAdEvents events) override { rewarded_ = std::move(events); }
    void LoadRewarded() override;
    bool IsRewardedReady() const override { return loaded_[Index(AdKind::Rewarded)]; }
    void ShowRewarded(const std::string& placement) override;
    void SetBannerEvents(ViewAdEvents events) override { banner_ = std::move(events); }
    void CreateBanner(const BannerOptions& options) override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetMediumRectangleEvents(ViewAdEvents events) override { mrec_ = std::move(events); }
    void CreateMediumRectangle(AdViewPosition position) override;
    void ShowMediumRectangle() override;
    void HideMediumRectangle() override;

    // AppOpenSdk
    void Start(std::function<void()> done) override;
    void LoadAppOpenAd(AppOpenLoaded answer) override;
    std::shared_ptr<SecondaryInterstitial> CreateSecondaryInterstitial(
        SecondaryInterstitial::Events events) override;

    bool bannerVisible() const { return bannerShown_ && loaded_[Index(AdKind::Banner)]; }
    bool mrecVisible() const { return mrecShown_ && loaded_[Index(AdKind::MediumRectangle)]; }
    const std::string& userId() const { return userId_; }

  private:
    // The banner's room on the screen follows whether it is visible.
    void UpdateBannerRoom();
    static size_t Index(AdKind kind) { return static_cast<size_t>(kind); }
    struct PendingLoad {
        AdKind kind;
        std::function<void()> filled;
        std::function<void(const AdError&)> failed;
    };
    struct Shown {
        AdKind kind;
        int64_t startMicros;
        bool displayed = false;
        std::function<void()> onDisplayed;  // also reports revenue
        std::function<void(bool rewarded)> onClosed;
    };
    void RequestLoad(AdKind kind, std::function<void()> filled, std::function<void(const AdError&)> failed);
    void ShowFullScreen(AdKind kind, const std::string& placement, std::function<void()> onDisplayed,
                        std::function<void(bool)> onClosed, std::function<void(const AdError&)> onFailed);
    void Finish(Shown& shown, bool rewarded);
    void Later(std::function<void()> work) { later_.push_back(std::move(work)); }
    AdRevenue Revenue(AdKind kind) const;
    int64_t Now() const;

    friend class FakeAppOpenAd;
    friend class FakeSecondaryInterstitial;

    World& world_;
    bool initialized_ = false;
    std::string userId_;
    FullScreenAdEvents interstitial_, rewarded_;
    ViewAdEvents banner_, mrec_;
    std::array<bool, 6> loaded_{};
    bool bannerShown_ = false, mrecShown_ = false;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<Shown> showing_;
    std::vector<std::function<void()>> later_, running_;
};

}  // namespace brasslyn
