#pragma once
// The handgun screens of the menus test layout (tests/fixtures/menus/handgun_screens.json: UI
// manager, the screen and popup prefabs, player, input, pools, sound) over the platform fakes,
// optionally with the ad and analytics services, driven by taps through the input layer one fixed
// frame at a time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/target_locator.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/main_thread_dispatcher.h"
#include "game/services/remote_config_control.h"
#include "game/services/secondary_interstitial_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"
#include "tests/support/finger.h"

namespace brasslyn::testing {

struct MenusWorld {
    std::unique_ptr<World> world = MakeGameWorld();
    FakePlatform& fakes = UseFakes(*world);
    Finger finger{*world};

    MenusWorld() { world->input().SetScreenSize(1920, 1080); }

    Preferences& prefs() { return Storage::Of(*world).prefs(); }

    template <class T>
    T* AddService(const std::string& name) {
        GameObject* go = world->CreateGameObject(name);
        return go->AddComponent<T>();
    }
    // The ad policy and analytics, as the start-up scene makes them; they are kept across loads.
    void AddServices() {
        AddService<MainThreadDispatcher>("MainThreadDispatcher");
        AddService<RemoteConfigControl>("RemoteConfigControl");
        AddService<AppOpenAdManager>("AppOpenAdManager");
        AddService<SecondaryInterstitialManager>("SecondaryInterstitialManager");
        AddService<AdsManager>("AdsManager");
        AddService<AnalyticsManager>("AnalyticsManager");
        Seconds(2.5);  // the SDK starts and the first loads answer
    }
    void AdsReady(AdKind kind, bool on = true) { fakes.ads.script.ready[static_cast<size_t>(kind)] = on; }

    void LoadLayout(int buildIndex, const std::string& name, const std::string& file) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        layout_ = nlohmann::json::parse(in);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(buildIndex, name, &layout_, file, &errors);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        Frames(2);
    }
    void LoadHandgunScreens() {
        LoadLayout(2, "HandGun", std::string(BRASSLYN_TEST_FIXTURES) + "/menus/handgun_screens.json");
    }

    void Frames(int n) { finger.Frames(n); }
    void Seconds(double seconds) { finger.Seconds(seconds); }

    void TapObject(GameObject& go) { finger.Tap(go); }
    // The control whose authored listener calls Class.Method.
    void TapHandler(const std::string& cls, const std::string& method) { finger.TapHandler(cls, method); }
    template <class T>
    void Tap(const Ref<T>& control) {
        ASSERT_TRUE(control);
        TapObject(control->gameObject());
    }

    UIManager& ui() { return *world->FindObjectOfType<UIManager>(true); }
    DataUser& profile() { return *DataManager::Instance(*world)->GetData<DataUser>(); }
    const GunAsset& catalogue() { return *DataManager::Instance(*world)->GetAsset<GunAsset>(); }

    int CountTrace(const std::string& ev, const std::string& key, const std::string& value) {
        int n = 0;
        for (auto& e : world->trace().CapturedOf(ev)) n += e.contains(key) && e[key] == value;
        return n;
    }
    int CountAnalytics(const std::string& name) { return CountTrace("analytics", "name", name); }
    int AdRequests(const std::string& placement) {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("ad"))
            n += e["action"] == "request" && e.value("placement", "") == placement;
        return n;
    }

  private:
    nlohmann::json layout_;
};

}  // namespace brasslyn::testing
