/*
 * Keeps one app-open ad going round a cycle: load, show, dismissal or failure, load again. LoadAd
 * and ShowAdIfAvailable wrap the SDK callbacks in a dispatcher poster and a Ref to the manager, so
 * the handlers run through the main-thread queue and are skipped once the manager is gone. The
 * caller's continuation waits in a slot held by the world, and whichever closing report comes
 * first empties it. A separate timed flag, canShowAOA, decides whether a return from the
 * background may start a show.
 */
#include "game/services/app_open_ad_manager.h"

#include "engine/core/register.h"
#include "engine/persist/storage.h"
#include "game/services/main_thread_dispatcher.h"
#include "game/services/remote_config_control.h"
#include "platform/platform.h"
#include "platform/platform_trace.h"

namespace brasslyn {

BRASSLYN_REGISTER(AppOpenAdManager)

namespace {

void RunAndClear(std::function<void()>& action) {
    if (!action) return;
    // The slot is emptied before the call, so an action that starts another show can store its own
    // continuation without losing it, and a later report finds nothing to run twice.
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
}

}  // namespace

std::function<void()>& AppOpenAdManager::actionFullAds() {
    return world().Service<Statics>().actionFullAds;
}

int64_t AppOpenAdManager::UtcNow() const {
    return Platform(world()).clock->UtcNowMicros();
}

void AppOpenAdManager::OnFirstAwake() {
    LoadAd();
}

bool AppOpenAdManager::IsAdAvailable() const {
    // Before any dismissal m_CloseAdsTime is kEarliest, a quarter of the int64 minimum: the
    // difference is then huge and passes the test, yet the subtraction cannot overflow.
    double sinceClose = MicrosToSeconds(UtcNow() - m_CloseAdsTime);
    return ad != nullptr && sinceClose > m_AoaTimeBetweenStep;
}

void AppOpenAdManager::LoadAd() {
    if (IsAdAvailable()) return;
    MainThreadDispatcher::Post post = MainThreadDispatcher::Poster(world());
    Ref<AppOpenAdManager> self(this);
    Platform(world()).appOpen->LoadAppOpenAd(
        [post, self](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
            // The message is copied here because the posted action runs later, when the SDK's
            // error pointer may no longer be valid.
            std::string reason = error ? error->message : std::string();
            post([self, loaded = std::move(loaded), reason] {
                AppOpenAdManager* m = self.get();
                if (!m) return;
                if (loaded)
                    m->OnAdLoaded(loaded);
                else
                    m->OnAdLoadFailed(reason);
            });
        });
}

void AppOpenAdManager::OnAdLoadFailed(const std::string& reason) {
    Debug::Log("Failed to load the ad. (reason: {})", reason);
    // From 1, the first failure gives 2 and the second gives 3, and both load again; the third
    // gives 4, which ends the streak and resets to 1. Nothing here schedules a further load after
    // that.
    ++tierIndex;
    if (tierIndex <= 3) {
        LoadAd();
    } else {
        tierIndex = 1;
    }
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<AppOpenAd> loaded) {
    ad = std::move(loaded);
    tierIndex = 1;
    actionFullAds() = nullptr;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    RemoteConfigControl* rc = RemoteConfigControl::instance(world());
    if (rc && rc->appOpenAds == 0) {
        rc->isStart = false;
        if (actionDone) actionDone();
        return;
    }
    bool noAds = Storage::Of(world()).prefs().GetInt("NoAds", 0) != 0;
    if (!IsAdAvailable() || isShowingAd || noAds) {
        if (actionDone) actionDone();
        return;
    }
    TraceAd(world(), AdKind::AppOpen, "request");
    MainThreadDispatcher::Post post = MainThreadDispatcher::Poster(world());
    Ref<AppOpenAdManager> self(this);
    auto onMain = [post, self](void (AppOpenAdManager::*handler)()) {
        return [post, self, handler] {
            post([self, handler] {
                if (AppOpenAdManager* m = self.get()) (m->*handler)();
            });
        };
    };
    AppOpenAd::Events events;
    events.dismissed = onMain(&AppOpenAdManager::OnAdDismissed);
    events.failedToPresent = [f = onMain(&AppOpenAdManager::OnAdFailedToPresent)](const AdError&) { f(); };
    events.presented = onMain(&AppOpenAdManager::OnAdPresented);
    events.impression = onMain(&AppOpenAdManager::OnAdImpression);
    events.paid = [post, self](const AdValue& value) {
        post([self, value] {
            if (AppOpenAdManager* m = self.get()) m->OnAdPaid(value);
        });
    };
    // Stored before Show, so that a report arriving during that call already finds the
    // continuation.
    actionFullAds() = std::move(actionDone);
    // The ad object stays ours until it is dismissed or fails.
    std::shared_ptr<AppOpenAd> showing = ad;
    // The local reference keeps the ad alive through Show even if a handler runs inside the call
    // and clears the member.
    showing->Show(std::move(events));
}

void AppOpenAdManager::OnAdPresented() {
    Debug::Log("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnAdImpression() {
    Debug::Log("Recorded ad impression");
}

void AppOpenAdManager::OnAdPaid(const AdValue& value) {
    // The paid report can come before the dismissal, so the caller's flow may resume here; the
    // dismissal then finds the slot empty.
    RunAndClear(actionFullAds());
    Debug::Log("Received paid event. (currency: {}, value: {}", value.currencyCode, value.valueMicros);
}

void AppOpenAdManager::OnAdDismissed() {
    ad = nullptr;
    isShowingAd = false;
    m_CloseAdsTime = UtcNow();
    RunAndClear(actionFullAds());
    // With ad cleared the availability check fails, so the load goes ahead at once, and the next
    // ad can be ready before the pause between ads is over.
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresent() {
    ad = nullptr;
    // m_CloseAdsTime stays as it was: only a dismissal starts the pause between ads.
    RunAndClear(actionFullAds());
    LoadAd();
}

void AppOpenAdManager::SetCanShowAOA() {
    StopCoroutine(changeStateRoutine);
    changeStateRoutine = StartCoroutine(I_ChangeFlag());
}

Routine AppOpenAdManager::I_ChangeFlag() {
    co_await WaitSecondsRealtime(static_cast<float>(m_AoaTimeNeedToChangeFlag));
    canShowAOA = true;
    changeStateRoutine = {};
}

void AppOpenAdManager::UpdateRemoteConfigs(double timeBetweenStep, double pauseTimeNeedToShowAds,
                                           double timeNeedToChangeFlag) {
    // A flag wait already under way keeps the duration it started with; the new value counts from
    // the next SetCanShowAOA.
    m_AoaTimeBetweenStep = timeBetweenStep;
    m_AoaPauseTimeNeedToShowAds = pauseTimeNeedToShowAds;
    m_AoaTimeNeedToChangeFlag = timeNeedToChangeFlag;
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) {
        m_StartPauseTime = UtcNow();
        return;
    }
    if (!canShowAOA) return;
    // The comparison is strict: with the default of 15, an absence of 20 s asks for an ad and one
    // of exactly 15 s does not.
    double away = MicrosToSeconds(UtcNow() - m_StartPauseTime);
    if (away > m_AoaPauseTimeNeedToShowAds) ShowAdIfAvailable([] {});
}

}  // namespace brasslyn
