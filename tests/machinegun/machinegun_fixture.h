/*
 * Builds a world from the scene document and lets a test read as a list of touches and waits. A
 * touch queues an event on the world's input and steps a frame, so the game handles it as it would
 * a real one. Results are read from the gun and its parts, or from the events captured by the
 * world's trace since set-up. The gun pointer is cached for gun() and Part, so a test that
 * switches guns calls TakeGun before using either again.
 */
#pragma once
// The machine-gun test scene (camera, player, touch and tilt input, pools, sound, a fire button)
// with one machine gun in the player's hands, driven through the input layer one fixed frame at a
// time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/scenario/target_locator.h"
#include "game/base/gun_events.h"
#include "game/handgun/player.h"
#include "game/machinegun/btn_shoot.h"
#include "game/machinegun/bullet_controller.h"
#include "game/machinegun/gun_clip_normal.h"
#include "game/machinegun/gun_controller_machine.h"
#include "game/machinegun/gun_reload_part_machine.h"
#include "game/machinegun/gun_trigger_machine.h"
#include "game/machinegun/input_manager_machine.h"
#include "game/machinegun/machinegun_test_bench.h"
#include "game/machinegun/top_clip.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"

namespace brasslyn::testing {

class MachineGunScene {
  public:
    explicit MachineGunScene(GunType gun = GunType::AK_47, bool autoReload = false) {
        world = MakeGameWorld();
        fakes = &UseFakes(*world);
        const nlohmann::json* doc = world->content()->Document("scenes/machinegun_test.json");
        EXPECT_NE(doc, nullptr);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(-1, "MachineGunTest", doc, "scenes/machinegun_test.json", &errors);
        // Each content error fails the test with its own message, but set-up goes on.
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        bench = world->FindObjectOfType<MachineGunTestBench>();
        // Set before the first frames run, because the bench hands out the gun during start-up.
        bench->gunType = gun;
        bench->isReload = autoReload;
        GunEvents& events = world->Service<GunEvents>();
        reloadPrompts = 0;
        // The listener holds this, so the scene object must stay where it was built while its
        // world runs.
        events.reloadShown.AddListener([this] { ++reloadPrompts; });
        Frames(3);  // start-up: the bench sets the gun, the sound manager starts, the camera answers
        player = world->FindObjectOfType<Player>();
        player->SetReload(autoReload);
        gun_ = player->gunControllerMachine.get();
        EXPECT_NE(gun_, nullptr);
        button = world->FindObjectOfType<BtnShoot>();
        // Drops what start-up recorded, so Count and CountSound begin at 0 in each test. The
        // reload prompts are counted apart from the trace.
        world->trace().ClearCaptured();
    }

    GunControllerMachine& gun() { return *gun_; }
    // After the player was handed another gun.
    void TakeGun() { gun_ = player->gunControllerMachine.get(); }
    // The first part of type T, or of a type derived from it, in list order; null if the gun has
    // none, as with a BulletController on a magazine gun.
    template <class T>
    T* Part() {
        for (auto& e : gun_->gunElementList)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->StepFixed();
    }
    // Rounds up to whole frames: 0.31 s is 18.6 and gives 19, while 0.5 s stays at 30 because less
    // than one is added.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.999)); }

    Vec2 ScreenPointOf(Component& part) {
        // Aims at the collider's centre, not the transform's position, so the part needs a
        // Collider2D.
        Vec2 centre = part.GetComponent<Collider2D>()->WorldCentre();
        Vec3 s = Camera::main(*world)->WorldToScreenPoint({centre.x, centre.y, 0});
        return {s.x, s.y};
    }
    void Press(Vec2 at) {
        // Remembered so that Release lifts the finger where it last was, also after a drag.
        pointer = at;
        world->input().QueuePointerDown(pointer);
        world->StepFixed();
    }
    void Press(Component& part) { Press(ScreenPointOf(part)); }
    void Release() {
        world->input().QueuePointerUp(pointer);
        world->StepFixed();
    }
    void Tap(Component& part) {
        Press(part);
        Release();
    }
    // A finger moving (dx, dy) pixels in each of `frames` frames, then lifted.
    void Drag(Component& part, Vec2 perFrame, int frames) {
        Press(part);
        for (int i = 0; i < frames; ++i) {
            pointer = pointer + perFrame;
            world->input().QueuePointerMove(pointer);
            world->StepFixed();
        }
        Release();
    }
    // Leaves the finger down, so the button stays held until Release.
    void PressFireButton() { Press(*LocateOnScreen(*world, button->gameObject())); }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (auto& e : world->trace().CapturedOf("sound")) out.push_back(e["name"]);
        return out;
    }
    int CountSound(const std::string& name) const {
        int n = 0;
        for (auto& s : Sounds()) n += s == name;
        return n;
    }
    int Count(const char* ev) const { return static_cast<int>(world->trace().CapturedOf(ev).size()); }
    std::vector<int64_t> ShotFrames() const {
        std::vector<int64_t> out;
        for (auto& e : world->trace().CapturedOf("shot")) out.push_back(e["frame"]);
        return out;
    }

    // Owns the scene; bench, player, button and the gun point to objects inside it.
    std::unique_ptr<World> world;
    FakePlatform* fakes = nullptr;
    MachineGunTestBench* bench = nullptr;
    Player* player = nullptr;
    BtnShoot* button = nullptr;
    int reloadPrompts = 0;
    Vec2 pointer;

  private:
    GunControllerMachine* gun_ = nullptr;
};

}  // namespace brasslyn::testing
