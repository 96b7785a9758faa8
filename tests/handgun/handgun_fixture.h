#pragma once
// The handgun test scene (camera, player, input, pools, sound, the in-game screen's HUD) with one gun in
// the player's hands, driven through the input layer one fixed frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/glock_lock.h"
#include "game/handgun/gun_back_trigger.h"
#include "game/handgun/gun_clip.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_lock.h"
#include "game/handgun/gun_reload_part.h"
#include "game/handgun/gun_trigger.h"
#include "game/handgun/handgun_test_bench.h"
#include "game/handgun/player.h"
#include "game/screens/screen_in_game.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"
#include "tests/support/finger.h"

namespace brasslyn::testing {

class HandgunScene {
  public:
    explicit HandgunScene(GunType gun = GunType::Glock, bool cameraGranted = true) {
        world = MakeGameWorld();
        finger = Finger(*world);
        fakes = &UseFakes(*world);
        if (!cameraGranted) {
            fakes->device.permission = CameraPermission::Undetermined;
            fakes->device.permissionAnswer = CameraPermission::Denied;
        }
        const nlohmann::json* doc = world->content()->Document("scenes/handgun_test.json");
        EXPECT_NE(doc, nullptr);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(-1, "HandgunTest", doc, "scenes/handgun_test.json", &errors);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        bench = world->FindObjectOfType<HandgunTestBench>();
        bench->gunType = gun;
        Frames(3);  // start-up: the bench sets the gun, the sound manager starts, the camera answers
        player = world->FindObjectOfType<Player>();
        gun_ = player->gunControler.get();
        EXPECT_NE(gun_, nullptr);
        hud = world->FindObjectOfType<InGameShoot>();
        world->trace().ClearCaptured();
    }

    GunController& gun() { return *gun_; }
    template <class T>
    T* Part() {
        for (auto& e : gun_->gunElementList)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }

    void Frames(int n) { finger.Frames(n); }
    void Seconds(double s) { finger.Seconds(s); }

    void Press(Component& part) { finger.Press(part); }
    void Release() { finger.Release(); }
    void Tap(Component& part) { finger.Tap(part); }
    // A finger moving (dx, dy) pixels in each of `frames` frames, then lifted.
    void Drag(Component& part, Vec2 perFrame, int frames) { finger.Drag(part, perFrame, frames); }

    // Magazine in and arrived, slide racked and back forward, safety off.
    void Load() {
        Tap(*Part<GunClip>());
        Seconds(1.0);
        Rack();
        if (auto* lock = Part<GunLock>()) Tap(*lock);
        if (auto* lock = Part<GlockLock>()) Tap(*lock);
        Seconds(0.5);
    }
    void Rack() {
        Drag(*Part<GunReloadPart>(), {0, -40}, 12);
        Seconds(0.5);
    }
    // A trigger tap, and time for the hammer, the slide and the trigger to settle.
    void Fire() {
        Tap(*Part<GunTrigger>());
        Seconds(0.4);
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (auto& e : world->trace().CapturedOf("sound")) out.push_back(e["name"]);
        return out;
    }
    // What the HUD's round counter reads ("" at 0).
    std::string Counter() const { return hud->bulletUi->tmpCout->text; }
    int Count(const char* ev) const { return static_cast<int>(world->trace().CapturedOf(ev).size()); }

    std::unique_ptr<World> world;
    Finger finger;
    FakePlatform* fakes = nullptr;
    HandgunTestBench* bench = nullptr;
    Player* player = nullptr;
    InGameShoot* hud = nullptr;

  private:
    GunController* gun_ = nullptr;
};

}  // namespace brasslyn::testing
