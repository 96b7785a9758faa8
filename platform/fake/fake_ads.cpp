#include "platform/fake/fake_ads.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "platform/platform_trace.h"

namespace brasslyn {

namespace {

constexpr int kNoFillCode = 204;
constexpr int kNotReadyCode = -24;

const char* FormatOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MediumRectangle:
            return "MREC";
        default:
            return "APP_OPEN";
    }
}

template <class F, class... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

class FakeAppOpenAd final : public AppOpenAd {
  public:
    explicit FakeAppOpenAd(FakeAds& ads) : ads_(&ads) {}
    void Show(Events events) override {
        auto shared = std::make_shared<Events>(std::move(events));
        FakeAds* ads = ads_;
        ads_->ShowFullScreen(
            AdKind::AppOpen, {},
            [shared, ads] {
                Call(shared->presented);
                Call(shared->impression);
                Call(shared->paid, AdValue{"USD", static_cast<int64_t>(ads->script.revenue * 1e6 + 0.5)});
            },
            [shared](bool) { Call(shared->dismissed); },
            [shared](const AdError& e) { Call(shared->failedToPresent, e); });
    }

  private:
    FakeAds* ads_;
};

class FakeSecondaryInterstitial final : public SecondaryInterstitial,
                                        public std::enable_shared_from_this<FakeSecondaryInterstitial> {
  public:
    FakeSecondaryInterstitial(FakeAds& ads, Events events) : ads_(&ads), events_(std::move(events)) {}
    void Load() override {
        std::weak_ptr<FakeSecondaryInterstitial> self = shared_from_this();
        ads_->RequestLoad(
            AdKind::SecondaryInterstitial,
            [self] {
                if (auto s = self.lock(); s && !s->destroyed_) {
                    s->loaded_ = true;
                    Call(s->events_.loaded);
                }
            },
            [self](const AdError& e) {
                if (auto s = self.lock(); s && !s->destroyed_) Call(s->events_.loadFailed, e);
            });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        std::weak_ptr<FakeSecondaryInterstitial> self = shared_from_this();
        bool wasLoaded = IsLoaded();
        loaded_ = false;
        auto alive = [self]() -> std::shared_ptr<FakeSecondaryInterstitial> {
            auto s = self.lock();
            return s && !s->destroyed_ ? s : nullptr;
        };
        if (!wasLoaded) {
            TraceAd(ads_->world_, AdKind::SecondaryInterstitial, "show");
            ads_->Later([alive] {
                if (auto s = alive()) Call(s->events_.failedToShow, AdError{kNotReadyCode, "no ad loaded"});
            });
            TraceAd(ads_->world_, AdKind::SecondaryInterstitial, "display_failed");
            return;
        }
        FakeAds* ads = ads_;
        ads_->ShowFullScreen(
            AdKind::SecondaryInterstitial, {},
            [alive, ads] {
                if (auto s = alive())
                    Call(s->events_.paid,
                         AdValue{"USD", static_cast<int64_t>(ads->script.revenue * 1e6 + 0.5)});
            },
            [alive](bool) {
                if (auto s = alive()) Call(s->events_.closed);
            },
            [alive](const AdError& e) {
                if (auto s = alive()) Call(s->events_.failedToShow, e);
            });
    }
    void Destroy() override { destroyed_ = true; }

  private:
    FakeAds* ads_;
    Events events_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

int64_t FakeAds::Now() const {
    return world_.time().unscaledTimeMicros;
}

AdRevenue FakeAds::Revenue(AdKind kind) const {
    return AdRevenue{"FakeNetwork", std::string("fake-") + AdKindName(kind), FormatOf(kind), script.revenue};
}

void FakeAds::Initialize(std::function<void()> initialized) {
    Later([this, initialized = std::move(initialized)] {
        initialized_ = true;
        Call(initialized);
    });
}

void FakeAds::Start(std::function<void()> done) {
    Later([done = std::move(done)] { Call(done); });
}

void FakeAds::SetExtraParameter(const std::string&, const std::string&) {}

void FakeAds::RequestLoad(AdKind kind, std::function<void()> filled,
                          std::function<void(const AdError&)> failed) {
    TraceAd(world_, kind, "load");
    pendingLoads_.push_back({kind, std::move(filled), std::move(failed)});
}

void FakeAds::LoadInterstitial() {
    RequestLoad(
        AdKind::Interstitial,
        [this] {
            loaded_[Index(AdKind::Interstitial)] = true;
            Call(interstitial_.loaded);
        },
        [this](const AdError& e) { Call(interstitial_.loadFailed, e); });
}

void FakeAds::LoadRewarded() {
    RequestLoad(
        AdKind::Rewarded,
        [this] {
            loaded_[Index(AdKind::Rewarded)] = true;
            Call(rewarded_.loaded);
        },
        [this](const AdError& e) { Call(rewarded_.loadFailed, e); });
}

void FakeAds::CreateBanner(const BannerOptions&) {
    loaded_[Index(AdKind::Banner)] = false;
    UpdateBannerRoom();
    RequestLoad(
        AdKind::Banner,
        [this] {
            loaded_[Index(AdKind::Banner)] = true;
            UpdateBannerRoom();
            Call(banner_.loaded);
        },
        [this](const AdError& e) { Call(banner_.loadFailed, e); });
}

void FakeAds::ShowBanner() {
    bannerShown_ = true;
    UpdateBannerRoom();
    TraceAd(world_, AdKind::Banner, "show");
}

void FakeAds::HideBanner() {
    bannerShown_ = false;
    UpdateBannerRoom();
    TraceAd(world_, AdKind::Banner, "hide");
}

void FakeAds::UpdateBannerRoom() {
    UiSystem::Of(world_).SetReservedBottom(bannerVisible() ? kBannerHeightPixels : 0);
}

void FakeAds::CreateMediumRectangle(AdViewPosition) {
    loaded_[Index(AdKind::MediumRectangle)] = false;
    RequestLoad(
        AdKind::MediumRectangle,
        [this] {
            loaded_[Index(AdKind::MediumRectangle)] = true;
            Call(mrec_.loaded);
        },
        [this](const AdError& e) { Call(mrec_.loadFailed, e); });
}

void FakeAds::ShowMediumRectangle() {
    mrecShown_ = true;
    TraceAd(world_, AdKind::MediumRectangle, "show");
    if (loaded_[Index(AdKind::MediumRectangle)])
        Later([this] { Call(mrec_.revenuePaid, Revenue(AdKind::MediumRectangle)); });
}

void FakeAds::HideMediumRectangle() {
    mrecShown_ = false;
    TraceAd(world_, AdKind::MediumRectangle, "hide");
}

void FakeAds::ShowFullScreen(AdKind kind, const std::string& placement, std::function<void()> onDisplayed,
                             std::function<void(bool)> onClosed,
                             std::function<void(const AdError&)> onFailed) {
    TraceAd(world_, kind, "show", placement);
    if (script.displayFails || !showing_.empty()) {
        TraceAd(world_, kind, "display_failed", placement);
        Later([onFailed = std::move(onFailed), busy = !showing_.empty()] {
            onFailed(AdError{kNotReadyCode, busy ? "another ad is on screen" : "display failed"});
        });
        return;
    }
    showing_.push_back({kind, Now(), false, std::move(onDisplayed), std::move(onClosed)});
}

void FakeAds::ShowInterstitial(const std::string& placement) {
    auto& events = interstitial_;
    if (!loaded_[Index(AdKind::Interstitial)]) {
        TraceAd(world_, AdKind::Interstitial, "show", placement);
        TraceAd(world_, AdKind::Interstitial, "display_failed", placement);
        Later([this] {
            Call(interstitial_.displayFailed, AdError{kNotReadyCode, "no interstitial loaded"});
        });
        return;
    }
    loaded_[Index(AdKind::Interstitial)] = false;
    ShowFullScreen(
        AdKind::Interstitial, placement,
        [this] {
            Call(interstitial_.displayed);
            Call(interstitial_.revenuePaid, Revenue(AdKind::Interstitial));
        },
        [this](bool) { Call(interstitial_.hidden); },
        [&events](const AdError& e) { Call(events.displayFailed, e); });
}

void FakeAds::ShowRewarded(const std::string& placement) {
    auto& events = rewarded_;
    if (!loaded_[Index(AdKind::Rewarded)]) {
        TraceAd(world_, AdKind::Rewarded, "show", placement);
        TraceAd(world_, AdKind::Rewarded, "display_failed", placement);
        Later([this] { Call(rewarded_.displayFailed, AdError{kNotReadyCode, "no rewarded ad loaded"}); });
        return;
    }
    loaded_[Index(AdKind::Rewarded)] = false;
    ShowFullScreen(
        AdKind::Rewarded, placement,
        [this] {
            Call(rewarded_.displayed);
            Call(rewarded_.revenuePaid, Revenue(AdKind::Rewarded));
        },
        [this](bool rewarded) {
            if (rewarded) Call(rewarded_.rewardReceived);
            TraceAd(world_, AdKind::Rewarded, "hidden");
            Call(rewarded_.hidden);
        },
        [&events](const AdError& e) { Call(events.displayFailed, e); });
}

void FakeAds::LoadAppOpenAd(AppOpenLoaded answer) {
    auto shared = std::make_shared<AppOpenLoaded>(std::move(answer));
    RequestLoad(
        AdKind::AppOpen, [this, shared] { (*shared)(std::make_shared<FakeAppOpenAd>(*this), nullptr); },
        [shared](const AdError& e) { (*shared)(nullptr, &e); });
}

std::shared_ptr<SecondaryInterstitial> FakeAds::CreateSecondaryInterstitial(
    SecondaryInterstitial::Events events) {
    return std::make_shared<FakeSecondaryInterstitial>(*this, std::move(events));
}

void FakeAds::Finish(Shown& shown, bool rewarded) {
    if (rewarded) TraceAd(world_, shown.kind, "reward");
    if (shown.kind != AdKind::Rewarded) TraceAd(world_, shown.kind, "hidden");
    Call(shown.onClosed, rewarded);
}

void FakeAds::CloseShownAd() {
    if (showing_.empty()) return;
    Shown shown = std::move(showing_.front());
    showing_.erase(showing_.begin());
    if (!shown.displayed) {
        shown.displayed = true;
        Call(shown.onDisplayed);
    }
    // Closing a rewarded ad by hand is closing it early: no reward.
    Finish(shown, false);
}

void FakeAds::Tick() {
    // Answers asked for during the last frame.
    running_.swap(later_);
    for (auto& work : running_) work();
    running_.clear();

    for (size_t i = 0; i < pendingLoads_.size();) {
        size_t k = Index(pendingLoads_[i].kind);
        if (!script.loadFails[k] && !script.ready[k]) {
            ++i;
            continue;
        }
        PendingLoad load = std::move(pendingLoads_[i]);
        pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
        if (script.loadFails[k]) {
            TraceAd(world_, load.kind, "load_failed");
            load.failed(AdError{kNoFillCode, "No fill"});
        } else {
            TraceAd(world_, load.kind, "loaded");
            load.filled();
        }
    }

    for (size_t i = 0; i < showing_.size();) {
        Shown& shown = showing_[i];
        if (!shown.displayed) {
            shown.displayed = true;
            TraceAd(world_, shown.kind, "displayed");
            Call(shown.onDisplayed);
        }
        int64_t length = SecondsToMicros(script.adSeconds);
        if (script.adSeconds <= 0 || Now() - shown.startMicros < length) {
            ++i;
            continue;
        }
        Shown done = std::move(shown);
        showing_.erase(showing_.begin() + static_cast<long>(i));
        Finish(done, done.kind == AdKind::Rewarded && script.rewardEarned);
    }
}

nlohmann::ordered_json FakeAds::State() const {
    nlohmann::ordered_json j;
    j["initialized"] = initialized_;
    j["interstitialLoaded"] = loaded_[Index(AdKind::Interstitial)];
    j["rewardedLoaded"] = loaded_[Index(AdKind::Rewarded)];
    j["bannerVisible"] = bannerVisible();
    j["mrecVisible"] = mrecVisible();
    j["showing"] =
        showing_.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(AdKindName(showing_[0].kind));
    j["pendingLoads"] = pendingLoads_.size();
    return j;
}

}  // namespace brasslyn
