#pragma once
// The in-game screens in a small handgun scene (tests/fixtures/ingame_scene.json): camera, player,
// input, pools, sound, profile, the ad components over the platform fakes, the UI manager and a
// canvas with one copy of each screen and popup prefab. Driven through the input layer one fixed
// frame at a time: UI controls are pressed by the handler their layout binds, gun parts by touch.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/persist/storage.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/ui_locate.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/glock_lock.h"
#include "game/handgun/gun_clip.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_lock.h"
#include "game/handgun/gun_reload_part.h"
#include "game/handgun/gun_trigger.h"
#include "game/handgun/player.h"
#include "game/screens/popup_challenge.h"
#include "game/screens/popup_info.h"
#include "game/screens/popup_new_best.h"
#include "game/screens/screen_in_game.h"
#include "game/ui/ui_manager.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"
#include "tests/support/finger.h"

namespace brasslyn::testing {

class InGameScene {
  public:
    InGameScene() {
        world = MakeGameWorld();
        finger = Finger(*world);
        fakes = &UseFakes(*world);
        prefs().SetInt("Full_Tutorial", 1);  // a returning player: the scene opens on the selection
        std::ifstream file(BRASSLYN_TEST_FIXTURES "/ingame_scene.json");
        layout_ = nlohmann::json::parse(file);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(-1, "InGame", &layout_, "tests/fixtures/ingame_scene.json", &errors);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        Seconds(2.5);  // the ad SDK starts and makes its banner and medium rectangle
        ui = world->FindObjectOfType<UIManager>();
        screen = ui->GetScreen<ScreenInGame>();
        hud = screen->inGameShoot.get();
        challenge = screen->challengeMode.get();
        player = world->FindObjectOfType<Player>();
        profile = DataManager::Instance(*world)->GetData<DataUser>();
        EXPECT_NE(profile, nullptr);
    }

    Preferences& prefs() { return Storage::Of(*world).prefs(); }
    const GunData& Data(GunType type) {
        return *DataManager::Instance(*world)->GetAsset<GunAsset>()->GetData(type);
    }

    // What the selection screen does with the chosen gun.
    void Open(GunType type) {
        ui->ShowScreen<ScreenInGame>();
        screen->SetData(Data(type));
        Frames(1);
    }
    // Customising view, then done: the shooting view with the gun's parts live.
    void OpenToShoot(GunType type) {
        Open(type);
        Press("ScreenInGame", "OnBtnDoneClick");
        Seconds(0.2);
    }

    void Frames(int n) { finger.Frames(n); }
    void Seconds(double s) { finger.Seconds(s); }

    // A tap on a UI control: pressed in one frame, released in the next.
    void TapUi(GameObject& control) {
        ASSERT_TRUE(LocateUiElement(*world, control).has_value()) << control.name << " is not on the canvas";
        finger.Tap(control);
    }
    void TapUi(Component& control) { TapUi(control.gameObject()); }
    // The control whose layout listener calls cls.method.
    void Press(const char* cls, const char* method) { finger.TapHandler(cls, method); }

    // ---- the gun, by touch
    GunController& gun() { return *player->gunControler; }
    template <class T>
    T* Part() {
        for (auto& e : gun().gunElementList)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    void Tap(Component& part) { finger.Tap(part); }
    void Drag(Component& part, Vec2 perFrame, int frames) { finger.Drag(part, perFrame, frames); }
    // Magazine in, slide racked, safety off (a lever safety or the Glock's).
    void Load() {
        Tap(*Part<GunClip>());
        Seconds(1.0);
        Drag(*Part<GunReloadPart>(), {0, -40}, 12);
        Seconds(0.5);
        if (auto* lock = Part<GunLock>()) Tap(*lock);
        if (auto* lock = Part<GlockLock>()) Tap(*lock);
        Seconds(0.5);
    }
    void Fire() {
        Tap(*Part<GunTrigger>());
        Seconds(0.4);
    }

    int Count(const char* ev) const { return static_cast<int>(world->trace().CapturedOf(ev).size()); }
    int CountAd(const char* kind, const char* action) const {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("ad"))
            n += e.value("kind", "") == kind && e.value("action", "") == action;
        return n;
    }
    std::vector<std::string> Logs() const {
        std::vector<std::string> out;
        for (auto& l : world->trace().CapturedOf("log")) out.push_back(l["message"].get<std::string>());
        return out;
    }
    static bool Shown(const Ref<GameObject>& o) { return InGameShoot::IsShown(o); }
    static bool Shown(Component* c) { return c && c->gameObject().activeSelf(); }
    static bool Visible(PopupBase& p) {
        return p.canvasGroup && p.canvasGroup->alpha > 0.99f && p.canvasGroup->blocksRaycasts;
    }

    std::unique_ptr<World> world;
    Finger finger;
    FakePlatform* fakes = nullptr;
    UIManager* ui = nullptr;
    ScreenInGame* screen = nullptr;
    InGameShoot* hud = nullptr;
    ChallengeMode* challenge = nullptr;
    Player* player = nullptr;
    DataUser* profile = nullptr;

  private:
    nlohmann::json layout_;
};

}  // namespace brasslyn::testing
