/*
 * Passes the game's ad requests to an AdNetwork and turns its answers into events. A load stays
 * queued while the network says Waiting and is otherwise settled by Resolve; a show goes through
 * ShowFullScreen, which traces the ad's life on screen. Interstitials, rewarded ads and views
 * report to event sets stored here, while the app-open ad and the secondary interstitial carry
 * callbacks of their own. Those go to the SDK thread when there is one, otherwise they run in
 * place or from RunLater.
 */
#include "platform/mediation_core.h"

#include <mutex>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "platform/callback_thread.h"
#include "platform/platform_trace.h"

namespace brasslyn {

namespace {

// The revenue reports' format names, by AdKind.
constexpr std::array<const char*, kAdKindCount> kFormats = {"INTER", "REWARDED", "BANNER",
                                                            "MREC",  "APP_OPEN", "APP_OPEN"};

// An event left unset is an empty std::function, which would throw if called.
template <class F, class... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

bool IsAppOpenSdkKind(AdKind kind) {
    return kind == AdKind::AppOpen || kind == AdKind::SecondaryInterstitial;
}

}  // namespace

// Has no loaded flag, since LoadAppOpenAd creates one when its load is filled. The core is held by
// raw pointer and must outlive the ad.
class CoreAppOpenAd final : public AppOpenAd {
  public:
    explicit CoreAppOpenAd(MediationCore& core) : core_(&core) {}

    void Show(Events events) override {
        // The callbacks capture this and the core but not the ad, so the events still arrive if
        // the ad object is released while on screen.
        auto shared = std::make_shared<Events>(std::move(events));
        MediationCore* core = core_;
        auto error =
            core->ShowFullScreen(AdKind::AppOpen, {}, true,
                                 {[core, shared] {
                                      // Read before Notify, so work on the SDK thread carries the
                                      // value instead of asking the network for it.
                                      AdValue value = core->ValueOf(AdKind::AppOpen);
                                      core->Notify([shared, value] {
                                          Call(shared->presented);
                                          Call(shared->impression);
                                          Call(shared->paid, value);
                                      });
                                  },
                                  {},
                                  [core, shared] { core->Notify([shared] { Call(shared->dismissed); }); }});
        if (error) core->Reply([shared, e = *error] { Call(shared->failedToPresent, e); });
    }

  private:
    MediationCore* core_;
};

// Callbacks run under the object's lock (on the SDK thread on the desktop), so Destroy, which takes
// the lock, returns only once none is running and none will run.
class CoreSecondaryInterstitial final : public SecondaryInterstitial,
                                        public std::enable_shared_from_this<CoreSecondaryInterstitial> {
  public:
    CoreSecondaryInterstitial(MediationCore& core, Events events)
        : core_(&core), events_(std::move(events)) {}

    void Load() override {
        // Weak, so a load in flight does not keep the object alive. shared_from_this needs a
        // shared_ptr owner, which CreateSecondaryInterstitial provides.
        std::weak_ptr<CoreSecondaryInterstitial> weak = shared_from_this();
        core_->RequestLoad(
            AdKind::SecondaryInterstitial,
            [weak] {
                if (auto s = weak.lock())
                    s->Deliver(false, [](CoreSecondaryInterstitial& self) {
                        // Set in the same locked work as the event, so a handler that asks
                        // IsLoaded gets true.
                        self.loaded_ = true;
                        Call(self.events_.loaded);
                    });
            },
            [weak](const AdError& e) {
                if (auto s = weak.lock())
                    s->Deliver(false,
                               [e](CoreSecondaryInterstitial& self) { Call(self.events_.loadFailed, e); });
            });
    }
    bool IsLoaded() const override {
        std::lock_guard lock(mutex_);
        return loaded_ && !destroyed_;
    }
    void Show() override {
        bool loaded;
        {
            // Taken and cleared in one locked step: a load serves one Show, even if the network
            // then refuses it, and another Show without a new load ends in failedToShow.
            std::lock_guard lock(mutex_);
            loaded = loaded_ && !destroyed_;
            loaded_ = false;
        }
        std::weak_ptr<CoreSecondaryInterstitial> weak = shared_from_this();
        MediationCore* core = core_;
        auto error = core->ShowFullScreen(
            AdKind::SecondaryInterstitial, {}, loaded,
            {[weak, core] {
                 AdValue value = core->ValueOf(AdKind::SecondaryInterstitial);
                 if (auto s = weak.lock())
                     s->Deliver(false,
                                [value](CoreSecondaryInterstitial& self) { Call(self.events_.paid, value); });
             },
             {},
             [weak] {
                 if (auto s = weak.lock())
                     s->Deliver(false, [](CoreSecondaryInterstitial& self) { Call(self.events_.closed); });
             }});
        if (error)
            Deliver(true,
                    [e = *error](CoreSecondaryInterstitial& self) { Call(self.events_.failedToShow, e); });
    }
    void Destroy() override {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        loaded_ = false;
    }

  private:
    // `reply`: answering the caller (never inside the call) rather than telling what happened.
    template <class F>
    void Deliver(bool reply, F f) {
        std::weak_ptr<CoreSecondaryInterstitial> weak = shared_from_this();
        auto work = [weak, f = std::move(f)] {
            // self is declared before the lock, so the mutex is released before what may be the
            // last reference goes. destroyed_ is tested when the work runs, not when it is queued,
            // so a Destroy in between silences it.
            auto self = weak.lock();
            if (!self) return;
            std::lock_guard lock(self->mutex_);
            if (!self->destroyed_) f(*self);
        };
        if (reply)
            core_->Reply(std::move(work));
        else
            core_->Notify(std::move(work));
    }

    MediationCore* core_;
    Events events_;
    // Recursive because a handler runs with the lock held and may call Show, IsLoaded or Destroy
    // on the same object.
    mutable std::recursive_mutex mutex_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

MediationCore::MediationCore(World& world, AdNetwork& network, CallbackThread* sdkThread)
    : world_(world), network_(network), sdkThread_(sdkThread) {}

// For answers to a call: without an SDK thread the work waits for RunLater, so the caller is not
// called back before its own call returns.
void MediationCore::Reply(std::function<void()> work) {
    if (sdkThread_)
        sdkThread_->Post(std::move(work));
    else
        Later(std::move(work));
}

// For telling what happened: without an SDK thread the work runs right here, before Notify
// returns.
void MediationCore::Notify(std::function<void()> work) {
    if (sdkThread_)
        sdkThread_->Post(std::move(work));
    else
        work();
}

AdRevenue MediationCore::RevenueOf(AdKind kind) const {
    AdRevenue revenue = network_.Revenue(kind);
    revenue.format = kFormats[Index(kind)];
    return revenue;
}

// Converts to whole micros; the added 0.5 rounds instead of cutting off: 0.0000019 gives 1.9, then
// 2.4, then 2.
AdValue MediationCore::ValueOf(AdKind kind) const {
    return AdValue{"USD", static_cast<int64_t>(network_.Revenue(kind).revenue * 1e6 + 0.5)};
}

void MediationCore::Initialize(std::function<void()> initialized) {
    // Until this runs, the network is asked with initialized_ false. The flag is set before the
    // callback, so a load requested there is already asked with true.
    Later([this, initialized = std::move(initialized)] {
        initialized_ = true;
        unaskedLoads_ = true;  // the answers may differ now
        Call(initialized);
    });
}

void MediationCore::Start(std::function<void()> done) {
    Reply([done = std::move(done)] { Call(done); });
}

// Replaces the whole set. Handlers are looked up when an event fires, so a set stored after a load
// was requested still receives its result.
void MediationCore::SetInterstitialEvents(FullScreenAdEvents events) {
    Of(AdKind::Interstitial).fullScreen = std::move(events);
}

void MediationCore::SetRewardedEvents(FullScreenAdEvents events) {
    Of(AdKind::Rewarded).fullScreen = std::move(events);
}

void MediationCore::SetBannerEvents(ViewAdEvents events) {
    Of(AdKind::Banner).view = std::move(events);
}

void MediationCore::SetMediumRectangleEvents(ViewAdEvents events) {
    Of(AdKind::MediumRectangle).view = std::move(events);
}

void MediationCore::RequestLoad(AdKind kind, std::function<void()> filled,
                                std::function<void(const AdError&)> failed) {
    TraceAd(world_, kind, "load");
    PendingLoad load{kind, std::move(filled), std::move(failed)};
    if (sdkThread_ && IsAppOpenSdkKind(kind)) {
        // Its answer goes to the SDK thread, so it may be given at once.
        LoadAnswer answer = network_.AnswerLoad(kind, initialized_);
        if (answer.outcome != LoadOutcome::Waiting) return Resolve(load, answer);
    }
    pending_.push_back(std::move(load));
    unaskedLoads_ = true;
}

void MediationCore::Resolve(PendingLoad& load, const LoadAnswer& answer) {
    if (answer.outcome == LoadOutcome::Failed) {
        TraceAd(world_, load.kind, "load_failed");
        load.failed(answer.error);
    } else {
        TraceAd(world_, load.kind, "loaded");
        load.filled();
    }
}

void MediationCore::LoadMediated(AdKind kind) {
    RequestLoad(
        kind,
        [this, kind] {
            // Set before the event, so a handler may show the ad at once.
            Of(kind).loaded = true;
            Call(Of(kind).fullScreen.loaded);
        },
        [this, kind](const AdError& e) { Call(Of(kind).fullScreen.loadFailed, e); });
}

// Returns the error, or nothing if the network took the ad; telling the game is left to the
// caller, as the kinds report failure in different ways. An ad that is not loaded keeps the preset
// error and the network is not asked.
std::optional<AdError> MediationCore::ShowFullScreen(AdKind kind, const std::string& placement, bool loaded,
                                                     AdScreenEvents events) {
    TraceAd(world_, kind, "show", placement);
    std::optional<AdError> error = AdError{kAdShowErrorCode, "no ad loaded"};
    if (loaded)
        error = network_.Present(kind, {[this, kind, displayed = std::move(events.displayed)] {
                                            TraceAd(world_, kind, "displayed");
                                            Call(displayed);
                                        },
                                        [this, kind, rewarded = std::move(events.rewarded)] {
                                            TraceAd(world_, kind, "reward");
                                            Call(rewarded);
                                        },
                                        [this, kind, closed = std::move(events.closed)] {
                                            TraceAd(world_, kind, "hidden");
                                            Call(closed);
                                        }});
    if (error) TraceAd(world_, kind, "display_failed", placement);
    return error;
}

void MediationCore::ShowMediated(AdKind kind, const std::string& placement) {
    // The load is spent here whatever the outcome, so a failed show also needs a new load.
    bool loaded = std::exchange(Of(kind).loaded, false);
    auto error = ShowFullScreen(kind, placement, loaded,
                                {[this, kind] {
                                     Call(Of(kind).fullScreen.displayed);
                                     Call(Of(kind).fullScreen.revenuePaid, RevenueOf(kind));
                                 },
                                 [this, kind] { Call(Of(kind).fullScreen.rewardReceived); },
                                 [this, kind] { Call(Of(kind).fullScreen.hidden); }});
    if (error) Later([this, kind, e = *error] { Call(Of(kind).fullScreen.displayFailed, e); });
}

void MediationCore::ShowInterstitial(const std::string& placement) {
    ShowMediated(AdKind::Interstitial, placement);
}

void MediationCore::ShowRewarded(const std::string& placement) {
    ShowMediated(AdKind::Rewarded, placement);
}

void MediationCore::LoadView(AdKind kind) {
    // The old content counts as gone at once, and a failed load does not bring it back.
    Of(kind).loaded = false;
    UpdateViews();
    RequestLoad(
        kind,
        [this, kind] {
            Of(kind).loaded = true;
            UpdateViews();
            Call(Of(kind).view.loaded);
        },
        [this, kind](const AdError& e) { Call(Of(kind).view.loadFailed, e); });
}

void MediationCore::SetViewShown(AdKind kind, bool shown) {
    TraceAd(world_, kind, shown ? "show" : "hide");
    Of(kind).shown = shown;
    UpdateViews();
    if (shown && kind == AdKind::MediumRectangle && Of(kind).loaded)
        Later([this, kind] { Call(Of(kind).view.revenuePaid, RevenueOf(kind)); });
}

void MediationCore::UpdateViews() {
    network_.ShowViews(bannerVisible(), mrecVisible());
    UiSystem::Of(world_).SetReservedBottom(bannerVisible() ? kBannerHeightPixels : 0);
}

void MediationCore::LoadAppOpenAd(AppOpenLoaded answer) {
    auto shared = std::make_shared<AppOpenLoaded>(std::move(answer));
    RequestLoad(
        AdKind::AppOpen,
        [this, shared] {
            // The answer gets either an ad and no error, or no ad and an error. The error points
            // into the notified work, so it is valid during the call alone.
            std::shared_ptr<AppOpenAd> ad = std::make_shared<CoreAppOpenAd>(*this);
            Notify([shared, ad] { (*shared)(ad, nullptr); });
        },
        [this, shared](const AdError& e) { Notify([shared, e] { (*shared)(nullptr, &e); }); });
}

std::shared_ptr<SecondaryInterstitial> MediationCore::CreateSecondaryInterstitial(
    SecondaryInterstitial::Events events) {
    return std::make_shared<CoreSecondaryInterstitial>(*this, std::move(events));
}

void MediationCore::RunLater() {
    // Swapped out first, so work that calls Later adds to the other vector, not the one being
    // walked, and runs on the next call.
    running_.swap(later_);
    for (auto& work : running_) work();
    running_.clear();
}

void MediationCore::AskWaitingLoads() {
    // Cleared first, so a load requested by a handler below raises it again.
    unaskedLoads_ = false;
    // Goes by index, since a handler may add to pending_ and move its storage. After an erase the
    // next load slides into i, so i stays: in A, B, C with A waiting and B filled, C is asked next
    // at index 1.
    for (size_t i = 0; i < pending_.size();) {
        LoadAnswer answer = network_.AnswerLoad(pending_[i].kind, initialized_);
        if (answer.outcome == LoadOutcome::Waiting) {
            ++i;
            continue;
        }
        // Taken out of the queue before Resolve, whose handlers may grow pending_ and leave a
        // reference into it dangling.
        PendingLoad load = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        Resolve(load, answer);
    }
}

}  // namespace brasslyn
