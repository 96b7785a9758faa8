#include "platform/desktop/desktop_ads.h"

#include "engine/input/input.h"

#include <mutex>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "platform/platform_trace.h"

namespace brasslyn {

namespace {

constexpr int kNoFillCode = 204;
constexpr int kLoadErrorCode = -1;
constexpr int kShowErrorCode = -23;
constexpr const char* kHouseNetwork = "Brasslyn House Ads";

template <class F, class... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

size_t FullIndex(AdKind kind) {
    return kind == AdKind::Rewarded ? 1 : 0;
}

AdValue ValueOf(double usd) {
    return AdValue{"USD", static_cast<int64_t>(usd * 1e6 + 0.5)};
}

class DesktopAppOpenAd final : public AppOpenAd {
  public:
    explicit DesktopAppOpenAd(DesktopAds& ads) : ads_(&ads) {}
    void Show(Events events) override {
        auto shared = std::make_shared<Events>(std::move(events));
        DesktopAds* ads = ads_;
        TraceAd(ads->world(), AdKind::AppOpen, "show");
        double revenue = ads->settings().adRevenue;
        bool shown = ads->ShowSdkCard(
            AdKind::AppOpen,
            [ads, shared, revenue] {
                ads->sdkThread().Post([shared, revenue] {
                    Call(shared->presented);
                    Call(shared->impression);
                    Call(shared->paid, ValueOf(revenue));
                });
            },
            [ads, shared] { ads->sdkThread().Post([shared] { Call(shared->dismissed); }); });
        if (!shown)
            ads->sdkThread().Post([shared] {
                Call(shared->failedToPresent, AdError{kShowErrorCode, "another ad is on screen"});
            });
    }

  private:
    DesktopAds* ads_;
};

// Callbacks run on the SDK thread under the object's lock, so Destroy (which takes the lock) returns
// only once none is running and none will run.
class DesktopSecondaryInterstitial final : public SecondaryInterstitial,
                                           public std::enable_shared_from_this<DesktopSecondaryInterstitial> {
  public:
    DesktopSecondaryInterstitial(DesktopAds& ads, Events events) : ads_(&ads), events_(std::move(events)) {}

    void Load() override {
        TraceAd(ads_->world(), AdKind::SecondaryInterstitial, "load");
        std::optional<AdError> error = ads_->DecideLoad();
        TraceAd(ads_->world(), AdKind::SecondaryInterstitial, error ? "load_failed" : "loaded");
        Deliver([error](DesktopSecondaryInterstitial& self) {
            if (error) {
                Call(self.events_.loadFailed, *error);
            } else {
                self.loaded_ = true;
                Call(self.events_.loaded);
            }
        });
    }
    bool IsLoaded() const override {
        std::lock_guard lock(mutex_);
        return loaded_ && !destroyed_;
    }
    void Show() override {
        TraceAd(ads_->world(), AdKind::SecondaryInterstitial, "show");
        bool loaded;
        {
            std::lock_guard lock(mutex_);
            loaded = loaded_ && !destroyed_;
            loaded_ = false;
        }
        std::weak_ptr<DesktopSecondaryInterstitial> weak = shared_from_this();
        double revenue = ads_->settings().adRevenue;
        bool shown = loaded && ads_->ShowSdkCard(
                                   AdKind::SecondaryInterstitial,
                                   [weak, revenue] {
                                       if (auto s = weak.lock())
                                           s->Deliver([revenue](auto& self) {
                                               Call(self.events_.paid, ValueOf(revenue));
                                           });
                                   },
                                   [weak] {
                                       if (auto s = weak.lock())
                                           s->Deliver([](auto& self) { Call(self.events_.closed); });
                                   });
        if (!shown) {
            TraceAd(ads_->world(), AdKind::SecondaryInterstitial, "display_failed");
            Deliver([loaded](auto& self) {
                Call(self.events_.failedToShow,
                     AdError{kShowErrorCode, loaded ? "another ad is on screen" : "no ad loaded"});
            });
        }
    }
    void Destroy() override {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        loaded_ = false;
    }

  private:
    template <class F>
    void Deliver(F f) {
        std::weak_ptr<DesktopSecondaryInterstitial> weak = shared_from_this();
        ads_->sdkThread().Post([weak, f = std::move(f)] {
            auto self = weak.lock();
            if (!self) return;
            std::lock_guard lock(self->mutex_);
            if (!self->destroyed_) f(*self);
        });
    }

    DesktopAds* ads_;
    Events events_;
    mutable std::recursive_mutex mutex_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace

DesktopAds::DesktopAds(World& world, const DesktopSettings& settings, HouseAds& house,
                       CallbackThread& sdkThread)
    : world_(world),
      settings_(settings),
      house_(house),
      sdkThread_(sdkThread),
      rng_(std::random_device{}()) {}

std::optional<AdError> DesktopAds::DecideLoad() {
    double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (r < settings_.adFailureRate) return AdError{kLoadErrorCode, "house ads: simulated network error"};
    if (r < settings_.adFailureRate + (1 - settings_.adFailureRate) * settings_.adFillRate)
        return std::nullopt;
    return AdError{kNoFillCode, "No fill"};
}

AdRevenue DesktopAds::Revenue(AdKind kind, const std::string& unit) const {
    static constexpr const char* kFormats[] = {"INTER", "REWARDED", "BANNER", "MREC"};
    return AdRevenue{kHouseNetwork, unit, kFormats[static_cast<size_t>(kind)], settings_.adRevenue};
}

void DesktopAds::Initialize(std::function<void()> initialized) {
    Later([this, initialized = std::move(initialized)] {
        initialized_ = true;
        Call(initialized);
    });
}

void DesktopAds::LoadFullScreen(AdKind kind) {
    TraceAd(world_, kind, "load");
    size_t i = FullIndex(kind);
    if (!initialized_) {
        Later([this, i] {
            Call(events_[i].loadFailed, AdError{kLoadErrorCode, "the ad SDK is not initialised"});
        });
        return;
    }
    std::optional<AdError> error = DecideLoad();
    Later([this, kind, i, error] {
        TraceAd(world_, kind, error ? "load_failed" : "loaded");
        if (error) {
            Call(events_[i].loadFailed, *error);
        } else {
            loaded_[i] = true;
            Call(events_[i].loaded);
        }
    });
}

void DesktopAds::ShowFullScreen(AdKind kind, const std::string& placement) {
    TraceAd(world_, kind, "show", placement);
    size_t i = FullIndex(kind);
    const std::string& unit =
        kind == AdKind::Rewarded ? settings_.rewardedAdUnit : settings_.interstitialAdUnit;
    bool shown = loaded_[i] && house_.Show(kind,
                                           {[this, kind, i, &unit] {
                                                TraceAd(world_, kind, "displayed");
                                                Call(events_[i].displayed);
                                                Call(events_[i].revenuePaid, Revenue(kind, unit));
                                            },
                                            [this, kind, i] {
                                                TraceAd(world_, kind, "reward");
                                                Call(events_[i].rewardReceived);
                                            },
                                            [this, kind, i] {
                                                TraceAd(world_, kind, "hidden");
                                                Call(events_[i].hidden);
                                            }},
                                           world_.time().unscaledTimeMicros);
    if (shown) {
        loaded_[i] = false;
        world_.input().SetPointerBlocked(true);  // the card takes every touch from now on
        return;
    }
    TraceAd(world_, kind, "display_failed", placement);
    bool wasLoaded = loaded_[i];
    Later([this, i, wasLoaded] {
        Call(events_[i].displayFailed,
             AdError{kShowErrorCode, wasLoaded ? "another ad is on screen" : "no ad loaded"});
    });
}

void DesktopAds::LoadView(AdKind kind) {
    size_t i = kind == AdKind::Banner ? 0 : 1;
    TraceAd(world_, kind, "load");
    viewLoaded_[i] = false;
    UpdateViews();
    std::optional<AdError> error = DecideLoad();
    Later([this, kind, i, error] {
        TraceAd(world_, kind, error ? "load_failed" : "loaded");
        if (error) {
            Call(views_[i].loadFailed, *error);
            return;
        }
        viewLoaded_[i] = true;
        UpdateViews();
        Call(views_[i].loaded);
    });
}

void DesktopAds::UpdateViews() {
    house_.SetBanner(viewLoaded_[0] && viewShown_[0]);
    UiSystem::Of(world_).SetReservedBottom(viewLoaded_[0] && viewShown_[0] ? kBannerHeightPixels : 0);
    house_.SetMrec(viewLoaded_[1] && viewShown_[1]);
}

void DesktopAds::CreateBanner(const BannerOptions&) {
    LoadView(AdKind::Banner);
}

void DesktopAds::ShowBanner() {
    TraceAd(world_, AdKind::Banner, "show");
    viewShown_[0] = true;
    UpdateViews();
}

void DesktopAds::HideBanner() {
    TraceAd(world_, AdKind::Banner, "hide");
    viewShown_[0] = false;
    UpdateViews();
}

void DesktopAds::CreateMediumRectangle(AdViewPosition) {
    LoadView(AdKind::MediumRectangle);
}

void DesktopAds::ShowMediumRectangle() {
    TraceAd(world_, AdKind::MediumRectangle, "show");
    viewShown_[1] = true;
    UpdateViews();
    if (viewLoaded_[1])
        Later(
            [this] { Call(views_[1].revenuePaid, Revenue(AdKind::MediumRectangle, settings_.mrecAdUnit)); });
}

void DesktopAds::HideMediumRectangle() {
    TraceAd(world_, AdKind::MediumRectangle, "hide");
    viewShown_[1] = false;
    UpdateViews();
}

void DesktopAds::Start(std::function<void()> done) {
    sdkThread_.Post([done = std::move(done)] { Call(done); });
}

void DesktopAds::LoadAppOpenAd(AppOpenLoaded answer) {
    TraceAd(world_, AdKind::AppOpen, "load");
    std::optional<AdError> error = DecideLoad();
    TraceAd(world_, AdKind::AppOpen, error ? "load_failed" : "loaded");
    std::shared_ptr<AppOpenAd> ad = error ? nullptr : std::make_shared<DesktopAppOpenAd>(*this);
    sdkThread_.Post([answer = std::move(answer), ad, error] { answer(ad, error ? &*error : nullptr); });
}

std::shared_ptr<SecondaryInterstitial> DesktopAds::CreateSecondaryInterstitial(
    SecondaryInterstitial::Events events) {
    return std::make_shared<DesktopSecondaryInterstitial>(*this, std::move(events));
}

bool DesktopAds::ShowSdkCard(AdKind kind, std::function<void()> displayed, std::function<void()> closed) {
    bool shown = house_.Show(kind,
                             {[this, kind, displayed = std::move(displayed)] {
                                  TraceAd(world_, kind, "displayed");
                                  displayed();
                              },
                              {},
                              [this, kind, closed = std::move(closed)] {
                                  TraceAd(world_, kind, "hidden");
                                  closed();
                              }},
                             world_.time().unscaledTimeMicros);
    if (shown) world_.input().SetPointerBlocked(true);
    return shown;
}

void DesktopAds::Tick() {
    running_.swap(later_);
    for (auto& work : running_) work();
    running_.clear();
}

}  // namespace brasslyn
