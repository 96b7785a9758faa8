#pragma once
// The ad mediation SDK and the app-open SDK over an AdNetwork: the one ad state machine the fakes
// and the desktop share, and the only place that writes the `ad` trace.
//
// A load traces "load" at the call and waits; the network is asked in the platform pump of every
// frame until it answers, then "loaded" or "load_failed" is traced and the handlers run. A show
// traces "show" at the call and uses up the loaded ad; with none loaded, or a network that cannot
// put it up, it traces "display_failed" and the failure is answered later; otherwise "displayed",
// "reward" and "hidden" follow as the network reports them. The banner and the medium rectangle
// trace "show" and "hide"; while the banner is loaded and shown the UI keeps its strip free.
//
// Mediation events run on the main thread in the pump, never inside the call that caused them.
// The app-open SDK's callbacks go to `sdkThread` when there is one (the desktop: a worker thread,
// and loads are then answered at once), else they run in the pump like the mediation's.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_network.h"
#include "platform/ads.h"

namespace brasslyn {

class CallbackThread;
class World;

class MediationCore : public AdMediation, public AppOpenSdk {
  public:
    MediationCore(World& world, AdNetwork& network, CallbackThread* sdkThread = nullptr);
    // The platform pump: the answers of the last frame, the waiting loads, then the network. Called
    // every frame, so the work itself is out of line.
    void Tick() {
        if (!later_.empty()) RunLater();
        // Loads asked for inside these answers are answered in the same pump, never inside their call.
        if (!pending_.empty() && (unaskedLoads_ || network_.MayAnswerWaitingLoads())) AskWaitingLoads();
        network_.Advance();
    }

    // AdMediation
    void Initialize(std::function<void()> initialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetExtraParameter(const std::string&, const std::string&) override {}
    void SetInterstitialEvents(FullScreenAdEvents events) override;
    void LoadInterstitial() override { LoadMediated(AdKind::Interstitial); }
    bool IsInterstitialReady() const override { return Loaded(AdKind::Interstitial); }
    void ShowInterstitial(const std::string& placement) override;
    void SetRewardedEvents(FullScreenAdEvents events) override;
    void LoadRewarded() override { LoadMediated(AdKind::Rewarded); }
    bool IsRewardedReady() const override { return Loaded(AdKind::Rewarded); }
    void ShowRewarded(const std::string& placement) override;
    void SetBannerEvents(ViewAdEvents events) override;
    void CreateBanner(const BannerOptions&) override { LoadView(AdKind::Banner); }
    void ShowBanner() override { SetViewShown(AdKind::Banner, true); }
    void HideBanner() override { SetViewShown(AdKind::Banner, false); }
    void SetMediumRectangleEvents(ViewAdEvents events) override;
    void CreateMediumRectangle(AdViewPosition) override { LoadView(AdKind::MediumRectangle); }
    void ShowMediumRectangle() override { SetViewShown(AdKind::MediumRectangle, true); }
    void HideMediumRectangle() override { SetViewShown(AdKind::MediumRectangle, false); }

    // AppOpenSdk
    void Start(std::function<void()> done) override;
    void LoadAppOpenAd(AppOpenLoaded answer) override;
    std::shared_ptr<SecondaryInterstitial> CreateSecondaryInterstitial(
        SecondaryInterstitial::Events events) override;

    // A loaded interstitial, rewarded ad, banner or medium rectangle.
    bool Loaded(AdKind kind) const { return kinds_[Index(kind)].loaded; }
    bool bannerVisible() const { return ViewVisible(AdKind::Banner); }
    bool mrecVisible() const { return ViewVisible(AdKind::MediumRectangle); }
    size_t pendingLoads() const { return pending_.size(); }
    const std::string& userId() const { return userId_; }

  private:
    friend class CoreAppOpenAd;
    friend class CoreSecondaryInterstitial;

    struct KindState {
        bool loaded = false;
        bool shown = false;  // banner and medium rectangle
        FullScreenAdEvents fullScreen;
        ViewAdEvents view;
    };
    struct PendingLoad {
        AdKind kind;
        std::function<void()> filled;
        std::function<void(const AdError&)> failed;
    };
    static size_t Index(AdKind kind) { return static_cast<size_t>(kind); }
    KindState& Of(AdKind kind) { return kinds_[Index(kind)]; }
    bool ViewVisible(AdKind kind) const { return kinds_[Index(kind)].loaded && kinds_[Index(kind)].shown; }

    void RequestLoad(AdKind kind, std::function<void()> filled, std::function<void(const AdError&)> failed);
    void Resolve(PendingLoad& load, const LoadAnswer& answer);
    // Traces the show and asks the network; the error when nothing was put up.
    std::optional<AdError> ShowFullScreen(AdKind kind, const std::string& placement, bool loaded,
                                          AdScreenEvents events);
    void LoadMediated(AdKind kind);
    void ShowMediated(AdKind kind, const std::string& placement);
    void LoadView(AdKind kind);
    void SetViewShown(AdKind kind, bool shown);
    void UpdateViews();
    AdRevenue RevenueOf(AdKind kind) const;
    AdValue ValueOf(AdKind kind) const;

    // Mediation answers: the next pump.
    void Later(std::function<void()> work) { later_.push_back(std::move(work)); }
    void RunLater();
    void AskWaitingLoads();
    // App-open SDK callbacks answering a call: the SDK thread, or the next pump.
    void Reply(std::function<void()> work);
    // App-open SDK callbacks of something the pump saw happen: the SDK thread, or now.
    void Notify(std::function<void()> work);

    World& world_;
    AdNetwork& network_;
    CallbackThread* sdkThread_;
    bool initialized_ = false;
    bool unaskedLoads_ = false;  // a waiting load the network has not been asked about yet
    std::string userId_;
    std::array<KindState, kAdKindCount> kinds_;
    std::vector<PendingLoad> pending_;
    std::vector<std::function<void()>> later_, running_;
};

}  // namespace brasslyn
