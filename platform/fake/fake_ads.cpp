/*
 * Plays the ad network from the script's flags and the world's unscaled time. Present only records
 * the ad in shown_; Advance later reports it displayed and, once its time is up, ends it through
 * Finish, which CloseShownAd also uses. While shown_ is set, a second ad is refused.
 */
#include "platform/fake/fake_ads.h"

#include <cstring>
#include <string>

#include "engine/core/world.h"

namespace brasslyn {

namespace {

template <class F, class... A>
void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

// A flag a kind, as one word: the pump compares them every frame.
uint64_t KindBytes(const std::array<bool, kAdKindCount>& flags) {
    static_assert(kAdKindCount <= sizeof(uint64_t));
    uint64_t bytes = 0;
    std::memcpy(&bytes, flags.data(), kAdKindCount);
    return bytes;
}

}  // namespace

int64_t FakeAds::Now() const {
    return world_.time().unscaledTimeMicros;
}

// Returning true also stores the new flags, so one change of the script is reported once. Both
// words start at zero, which matches a script with no flag set.
bool FakeAds::MayAnswerWaitingLoads() {
    uint64_t ready = KindBytes(script.ready), fails = KindBytes(script.loadFails);
    if (ready == askedReady_ && fails == askedFails_) return false;
    askedReady_ = ready;
    askedFails_ = fails;
    return true;
}

LoadAnswer FakeAds::AnswerLoad(AdKind kind, bool) {
    size_t k = static_cast<size_t>(kind);
    // Failing wins when a kind is marked both ready and failing.
    if (script.loadFails[k]) return {LoadOutcome::Failed, AdError{kAdNoFillCode, "No fill"}};
    return {script.ready[k] ? LoadOutcome::Filled : LoadOutcome::Waiting, {}};
}

std::optional<AdError> FakeAds::Present(AdKind kind, AdScreenEvents events) {
    if (shown_) return AdError{kAdShowErrorCode, "another ad is on screen"};
    if (script.displayFails) return AdError{kAdShowErrorCode, "display failed"};
    shown_ = Shown{kind, Now(), false, std::move(events)};
    return std::nullopt;
}

AdRevenue FakeAds::Revenue(AdKind kind) const {
    return AdRevenue{"FakeNetwork", std::string("fake-") + EnumName(kind), {}, script.revenue};
}

// The callbacks are moved out and shown_ is emptied before they run, because a closed handler may
// present the next ad, which Present would otherwise refuse. The reward is reported before the
// close.
void FakeAds::Finish(bool rewarded) {
    AdScreenEvents events = std::move(shown_->events);
    shown_.reset();
    if (rewarded) Call(events.rewarded);
    Call(events.closed);
}

void FakeAds::CloseShownAd() {
    if (!shown_) return;
    if (!shown_->displayed) {
        shown_->displayed = true;
        Call(shown_->events.displayed);
    }
    // Closing a rewarded ad by hand is closing it early: no reward.
    Finish(false);
}

void FakeAds::Advance() {
    // An ad put up by the close of another is displayed in the same frame.
    while (shown_) {
        if (!shown_->displayed) {
            shown_->displayed = true;
            Call(shown_->events.displayed);
        }
        // shown_ is tested again because the displayed callback may have closed the ad. With
        // adSeconds at 1.0, an ad presented at 5,000,000 micros stays until 6,000,000.
        if (!shown_ || script.adSeconds <= 0 ||
            Now() - shown_->startMicros < SecondsToMicros(script.adSeconds))
            return;
        Finish(shown_->kind == AdKind::Rewarded && script.rewardEarned);
    }
}

nlohmann::ordered_json FakeAds::State() const {
    nlohmann::ordered_json j;
    j["initialized"] = IsInitialized();
    j["interstitialLoaded"] = Loaded(AdKind::Interstitial);
    j["rewardedLoaded"] = Loaded(AdKind::Rewarded);
    j["bannerVisible"] = bannerVisible();
    j["mrecVisible"] = mrecVisible();
    j["showing"] = shown_ ? nlohmann::ordered_json(EnumName(shown_->kind)) : nlohmann::ordered_json();
    j["pendingLoads"] = pendingLoads();
    return j;
}

}  // namespace brasslyn
