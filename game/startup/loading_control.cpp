#include "game/startup/loading_control.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/ui/ui_handlers.h"
#include "game/feedback/audio_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/main_thread_dispatcher.h"
#include "game/services/remote_config_control.h"

namespace brasslyn {

BRASSLYN_REGISTER(LoadingControl)
BRASSLYN_REGISTER(Loader)
BRASSLYN_UI_HANDLER(Loader, OnBtnPlayClick)

namespace {
constexpr int kConstructionLoadTime = 10;  // what the remote component holds before any fetch
}

void LoadingControl::Start() {
    // The window is landscape already; the phone turns its screen here.
    LoadScene(1);
    RemoteConfigControl* remote = RemoteConfigControl::instance(world());
    int configured = remote ? remote->time_load_startapp : kConstructionLoadTime;
    time = configured >= 0 ? configured : 6;
}

void LoadingControl::LoadScene(int id) {
    StartCoroutine(IELoadScene(id));
}

Routine LoadingControl::IELoadScene(int id) {
    co_await WaitSeconds(0.25f);
    async = world().scenes().LoadSceneAsync(id);
    async->allowSceneActivation = false;
    std::shared_ptr<AsyncOperation> load = async;
    WaitUntil loaded([load] { return load->progress() == 0.9f || load->isDone(); });
    co_await loaded;
    if (Image* bar = slider.get())
        tween = Tween::To(
                    *bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, 1.0f,
                    static_cast<float>(time))
                    .SetEase(Ease::OutQuad);
    co_await WaitSeconds(static_cast<float>(time));
    tween.Kill();

    // The ad SDK may call back on its own thread; the scene is let in on the main thread. The
    // dispatcher is found here, on the main thread, and survives scene loads.
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance(world());
    World* w = &world();
    auto done = [dispatcher, load, w] {
        auto letIn = [load, w] {
            load->allowSceneActivation = true;
            if (AppOpenAdManager* aoa = AppOpenAdManager::instance(*w)) aoa->canShowAOA = true;
        };
        if (dispatcher)
            dispatcher->Enqueue(letIn);
        else
            letIn();
    };
    if (AppOpenAdManager* aoa = AppOpenAdManager::instance(world()))
        aoa->ShowAdIfAvailable(done);
    else
        done();
}

void Loader::OnBtnPlayClick() {
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::CLICK);
    world().scenes().LoadScene(2);
}

}  // namespace brasslyn
