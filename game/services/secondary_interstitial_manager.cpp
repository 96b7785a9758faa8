/*
 * Keeps one interstitial loaded, shows it on request and runs the caller's continuation when it
 * ends. The first awake starts the SDK and the first load; SDK events are posted to the main
 * thread, where a failed load is retried with growing delays and a closed ad is replaced by a new
 * one. doneAdsInterval gates showing: it is cleared when an ad is shown and set again when the
 * interval routine has waited its time.
 */
#include "game/services/secondary_interstitial_manager.h"

#include <algorithm>

#include "engine/core/register.h"
#include "game/services/main_thread_dispatcher.h"
#include "game/services/remote_config_control.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(SecondaryInterstitialManager)

std::function<void()>& SecondaryInterstitialManager::actionFullAds() {
    // The waiting continuation lives in a service of the world, not in a field of the component.
    return world().Service<Statics>().actionFullAds;
}

void SecondaryInterstitialManager::OnFirstAwake() {
    // Its completion is not needed: loads wait for the SDK themselves.
    Platform(world()).appOpen->Start([] {});
    RequestAndLoadInterstitialAd();
}

void SecondaryInterstitialManager::OnDestroy() {
    DestroyInterstitialAd();
}

void SecondaryInterstitialManager::PrintStatus(const std::string& text) {
    Debug::LogError(text);
}

void SecondaryInterstitialManager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void SecondaryInterstitialManager::RequestAndLoadInterstitialAd() {
    Debug::LogError("Requesting Interstitial ad.");
    // The old ad is destroyed before its replacement is made, so at most one is held.
    DestroyInterstitialAd();
    // Fetched here on the calling thread, so that the handlers need not touch the world from the
    // SDK's thread.
    MainThreadDispatcher::Post post = MainThreadDispatcher::Poster(world());
    Ref<SecondaryInterstitialManager> self(this);
    // Handlers run on the SDK's thread: they only post, copying what they were given.
    auto onMain = [post, self](auto handle) {
        // The manager is looked up inside the posted function, on the main thread, and the event
        // is dropped if it no longer exists.
        post([self, handle] {
            if (SecondaryInterstitialManager* m = self.get()) handle(*m);
        });
    };
    SecondaryInterstitial::Events events;
    events.loaded = [onMain] { onMain([](SecondaryInterstitialManager& m) { m.OnLoaded(); }); };
    events.loadFailed = [onMain](const AdError& e) {
        onMain([message = e.message](SecondaryInterstitialManager& m) { m.OnLoadFailed(message); });
    };
    events.closed = [onMain] {
        onMain([](SecondaryInterstitialManager& m) { m.OnClosed("Interstitial ad closed."); });
    };
    events.failedToShow = [onMain](const AdError&) {
        onMain([](SecondaryInterstitialManager& m) { m.OnClosed("Interstitial ad failed to show."); });
    };
    events.paid = [](const AdValue&) {};
    interstitialAd = Platform(world()).appOpen->CreateSecondaryInterstitial(std::move(events));
    if (interstitialAd) interstitialAd->Load();
}

void SecondaryInterstitialManager::ShowInterstitialAd(std::function<void()> actionDone) {
    if (doneAdsInterval && interstitialAd && interstitialAd->IsLoaded()) {
        Debug::Log("ad ready, show ad");
        // Cleared before Show, so a second request during the ad falls through and runs its
        // continuation at once.
        doneAdsInterval = false;
        actionFullAds() = std::move(actionDone);
        interstitialAd->Show();
        return;
    }
    Debug::Log(doneAdsInterval ? "ad not ready" : "miss time");
    // With no ad to wait for, the caller's flow must continue here or it would stall.
    if (actionDone) actionDone();
}

void SecondaryInterstitialManager::OnLoaded() {
    PrintStatus("Interstitial ad loaded.");
    interstitialRetryAttempt = 0;
}

void SecondaryInterstitialManager::OnLoadFailed(const std::string& error) {
    PrintStatus("Interstitial ad failed to load with error: " + error);
    ++interstitialRetryAttempt;
    // The attempt is counted first, so the waits are 2, 4, 8, 16, 32 and then 64 seconds for the
    // sixth failure and later ones. A successful load resets the count.
    StartCoroutine(I_After(static_cast<float>(1 << std::min(6, interstitialRetryAttempt))));
}

// Reached both when the ad is closed and when it fails to show, so the continuation runs in either
// case.
void SecondaryInterstitialManager::OnClosed(const char* status) {
    PrintStatus(status);
    if (std::function<void()> done = std::move(actionFullAds())) {
        // A moved-from std::function has an unspecified state, so the slot is emptied explicitly,
        // before done() can use it again.
        actionFullAds() = nullptr;
        done();
        SetAdsInterval();
    }
    // A shown ad is spent, so another is requested after half a second, whether or not a
    // continuation was waiting.
    StartCoroutine(I_After(0.5f));
}

Routine SecondaryInterstitialManager::I_After(float seconds) {
    co_await WaitSeconds(seconds);
    RequestAndLoadInterstitialAd();
}

void SecondaryInterstitialManager::SetAdsInterval() {
    doneAdsInterval = false;
    // An earlier wait still running would set doneAdsInterval too soon and cut the new interval
    // short.
    StopCoroutine(intervalRoutine_);
    intervalRoutine_ = StartCoroutine(I_AdsInterval());
}

Routine SecondaryInterstitialManager::I_AdsInterval() {
    int seconds = 15;
    // The length is read once at the start, so a value fetched during the wait counts from the
    // next interval. Without the remote config component it is 15 seconds.
    if (RemoteConfigControl* rc = RemoteConfigControl::instance(world())) seconds = rc->ads_interval_android;
    // Real time keeps the interval running while timeScale is 0.
    co_await WaitSecondsRealtime(static_cast<float>(seconds));
    doneAdsInterval = true;
    // The routine is ending, so its handle is cleared and SetAdsInterval has no finished one to
    // stop.
    intervalRoutine_ = {};
}

}  // namespace brasslyn
