// Every screen and popup of the shipped game holds at every landscape size from 4:3 to 21:9: at
// 1024x768, 1280x720, 2400x1080 and 2560x1080 no button, toggle or text leaves the screen, no two
// buttons overlap, and no text runs into another text or into a button it is not part of.
// BRASSLYN_TEST_SHOTS=DIR also writes a screenshot of each screen at each size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_design.h"
#include "game/handgun/player.h"
#include "game/screens/screen_calls.h"
#include "game/screens/screen_in_game.h"
#include "game/screens/screen_select.h"
#include "game/startup/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "tests/game/game_test_world.h"

namespace brasslyn::testing {
namespace {

// Walks the game's scenes at one window size per test run and measures what is on screen. SetUp
// builds a world and an offscreen renderer of the same size; the test then opens the menu, the
// handgun scene and the machine-gun scene, showing screens, popups and guns in turn. After each,
// Check renders a frame, collects the visible graphics and compares their rectangles in pixels.
// Check also leaves the buttons it found in a member that CheckGunClear reads, so a gun check has
// to follow the Check of the same view.
struct Size {
    int width, height;
};
// Width over height runs from 1.33 to 2.37. Each entry becomes a test of its own that repeats the
// whole walk.
constexpr Size kSizes[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2560, 1080}};

bool IsInside(const GameObject& object, const GameObject& ancestor) {
    // The climb starts at the object itself, so an object counts as inside itself.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    // Parents are put in front while climbing, so the path reads from the root down.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The part of a graphic that shows: inside its scroll list's clip.
bool Shown(const UiSystem::VisibleGraphic& g, Rect& out) {
    out = g.screen;
    if (!g.clipped) return true;
    // The overlap of the graphic and the clip. A row from y -50 to 50 in a clip from 0 to 400
    // keeps its upper 50.
    float x0 = std::max(out.x, g.clip.x), y0 = std::max(out.y, g.clip.y);
    float x1 = std::min(out.x + out.width, g.clip.x + g.clip.width);
    float y1 = std::min(out.y + out.height, g.clip.y + g.clip.height);
    // Also catches rectangles that do not meet at all, whose difference is negative. A sliver
    // under one pixel counts as hidden.
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Length shared by two rectangles along one axis, negative when there is a gap: 0 to 100 against
// 90 to 150 gives 10, against 120 to 150 gives -20. They overlap only if both axes are positive,
// so callers ask twice.
float OverlapSide(const Rect& a, const Rect& b, bool horizontal) {
    float lo = horizontal ? std::max(a.x, b.x) : std::max(a.y, b.y);
    float hi = horizontal ? std::min(a.x + a.width, b.x + b.width) : std::min(a.y + a.height, b.y + b.height);
    return hi - lo;
}

class LayoutAtSizes : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        Size size = GetParam();
        world = MakeGameWorld();
        UseFakes(*world);
        // Set before the scene loads and equal to the device's size, since the limits in Check are
        // in the same pixels.
        world->input().SetScreenSize(size.width, size.height);
        device = SdlRenderDevice::CreateOffscreen(size.width, size.height, BRASSLYN_TEST_CONTENT "/fonts");
        ASSERT_NE(device, nullptr);
        // The context keeps a bare pointer; the fixture owns the device and must outlive its use
        // by the world.
        RenderContext::Of(*world).device = device.get();
        Storage::Of(*world).prefs().SetInt("Full_Tutorial", 1);
        world->scenes().LoadScene(0);
        // Carries out the load at once, without stepping a frame.
        world->scenes().Process();
    }
    void TearDown() override {
        // The world goes first because its render context points at the device. Left to the
        // destructor, the order would be the reverse, as device is declared after world.
        world.reset();
        device.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->StepFixed();
    }
    void Open(int buildIndex) {
        world->scenes().LoadScene(buildIndex);
        // A second and a half for the scene to load and its opening movements to settle.
        Frames(90);
    }

    // Checks what is on screen now; `what` names it in the failures.
    void Check(const std::string& what) {
        Size size = GetParam();
        std::string where = what + " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
        RenderFrame(*world, *device);
        if (const char* dir = std::getenv("BRASSLYN_TEST_SHOTS")) {
            std::string name = what + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
            // Names such as "HandGun/Design/..." contain slashes, which would be taken for folders
            // in the file path.
            std::replace(name.begin(), name.end(), '/', '_');
            device->SavePng(std::string(dir) + "/" + name + ".png");
        }
        UiSystem& ui = UiSystem::Of(*world);
        // Brings the layout up to date before the rectangles are read.
        ui.Rebuild();
        ui.CollectVisible(all);
        std::vector<std::pair<const UiSystem::VisibleGraphic*, Rect>> checked;
        for (const auto& g : all) {
            Rect r;
            // Only texts and controls are measured; backgrounds and other pictures may overlap or
            // run past the edge.
            if ((g.isText || g.interactive) && Shown(g, r)) checked.push_back({&g, r});
        }
        // The old entries point into the list just refilled, so they are dropped before new ones
        // are added.
        buttons.clear();
        for (auto& [g, r] : checked)
            if (g->interactive) buttons.push_back({g, r});
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        for (auto& [g, r] : checked) {
            // Wholly outside is allowed, partly outside is not. At width 1024 a button from 1030
            // on is skipped, while one from 1000 to 1050 fails.
            bool offScreen = r.x >= w || r.y >= h || r.x + r.width <= 0 || r.y + r.height <= 0;
            if (offScreen) continue;  // a panel folded away beyond the edge shows nothing
            // One pixel of slack on each side absorbs rounding.
            bool inside = r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1;
            EXPECT_TRUE(inside) << where << ": " << PathOf(g->graphic->gameObject()) << " leaves the screen ("
                                << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
        }
        // Starting the inner loop at i + 1 compares each pair once.
        for (size_t i = 0; i < checked.size(); ++i)
            for (size_t j = i + 1; j < checked.size(); ++j) {
                const auto& [a, ra] = checked[i];
                const auto& [b, rb] = checked[j];
                const GameObject& oa = a->graphic->gameObject();
                const GameObject& ob = b->graphic->gameObject();
                if (IsInside(oa, ob) || IsInside(ob, oa)) continue;  // a label of its own button
                // Both axes must share more than three pixels, so neighbours that touch or graze
                // along one edge pass.
                if (OverlapSide(ra, rb, true) > 3 && OverlapSide(ra, rb, false) > 3)
                    ADD_FAILURE() << where << ": " << PathOf(oa) << " overlaps " << PathOf(ob);
            }
    }

    template <class Manager>
    void CheckEveryScreenAndPopup(const std::string& scene) {
        Manager* ui = world->FindObjectOfType<Manager>();
        ASSERT_NE(ui, nullptr) << scene;
        for (auto& s : ui->arrScreens) {
            if (!s) continue;
            // Hides the whole list, the screen about to be shown included, so that it opens from a
            // hidden state and alone.
            for (auto& other : ui->arrScreens)
                if (other) other->OnHide();
            s->OnShow();
            Frames(40);
            Check(scene + "/" + s->GetName());
        }
        // A popup is checked on its own: what lies under its dim cannot be touched.
        for (auto& other : ui->arrScreens)
            if (other) other->OnHide();
        for (auto& p : ui->arrPopups) {
            if (!p) continue;
            p->OnShow();
            Frames(40);
            Check(scene + "/" + p->GetName());
            // The popup gets time to close, or its last frames would be measured along with the
            // next one.
            p->OnHide();
            Frames(40);
        }
    }

    // The customising view with each handgun on it, as the selection's SELECT opens it: the gun
    // (every sprite it draws) lies clear of every button, as the player must see and touch it.
    void CheckDesignOfEveryGun() {
        const GunAsset* guns = HandgunCatalogue(*world);
        ASSERT_NE(guns, nullptr);
        for (const GunData& data : guns->dataList) {
            // Uses the selection screen's own way in, so the gun is placed as in play.
            ScreenSelect::OpenGunInGame(*world, data);
            Frames(40);
            std::string what = "HandGun/Design/" + data.gunName;
            // Check must come first: it fills the buttons that CheckGunClear compares with the
            // gun.
            Check(what);
            CheckGunClear(what);
            // Then the shooting view, with the silencer fitted where the gun takes one.
            GunController* gun = PlayerGun();
            ASSERT_NE(gun, nullptr);
            GunDesign* design = gun->gunDesign.get();
            // Guns without a design part or without a silencer are checked as they are, and one
            // already fitted is left alone.
            if (design && design->CheckType(GunDesignType::silencer) &&
                !design->IsFitted(GunDesignType::silencer))
                design->SetSilencer();
            Frames(30);
            GetScreenInGame(*world)->ShowShoot();
            Frames(40);
            what = "HandGun/Shoot/" + data.gunName;
            Check(what);
            CheckGunClear(what);
        }
    }

    void CheckGunClear(const std::string& what) {
        std::vector<std::pair<const SpriteRenderer*, Rect>> parts;
        GunSprites(parts);
        // With no sprites the loops below would compare nothing and the test would pass without
        // having looked at the gun.
        ASSERT_FALSE(parts.empty()) << what;
        for (const auto& [sprite, gun] : parts)
            for (const auto& [g, r] : buttons)
                if (OverlapSide(gun, r, true) > 3 && OverlapSide(gun, r, false) > 3)
                    ADD_FAILURE() << what << " at " << GetParam().width << "x" << GetParam().height << ": "
                                  << PathOf(sprite->gameObject()) << " reaches under "
                                  << PathOf(g->graphic->gameObject());
    }

    GunController* PlayerGun() {
        GameManager* game = GameManager::Instance(*world);
        Player* player = game ? game->player.get() : nullptr;
        return player ? player->gunControler.get() : nullptr;
    }

    // The screen bounds (origin bottom-left, as the UI's) of each sprite the player's gun draws.
    void GunSprites(std::vector<std::pair<const SpriteRenderer*, Rect>>& out) {
        GameManager* game = GameManager::Instance(*world);
        Player* player = game ? game->player.get() : nullptr;
        GunController* gun = player ? player->gunControler.get() : nullptr;
        Camera* camera = Camera::main(*world);
        // Leaves the list empty, which the caller reports as a failure.
        if (!gun || !camera) return;
        std::vector<SpriteRenderer*> sprites;
        gun->gameObject().GetComponentsInChildren(sprites);
        for (SpriteRenderer* sr : sprites) {
            // Parts that draw nothing, being switched off, without a sprite or almost transparent,
            // cannot be covered.
            if (!sr->enabled() || !sr->sprite || sr->color.a <= 0.01f) continue;
            Vec2 size = sr->sprite->worldSize();
            Vec2 pivot = sr->sprite->pivot;
            // Starts inside out, so the first corner replaces all four limits.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (float u : {0.0f, 1.0f})
                for (float v : {0.0f, 1.0f}) {
                    // Corner offsets from the pivot: with a pivot of 0.5 and a width of 2, u = 0
                    // gives -1 and u = 1 gives 1. All four corners are projected because a turned
                    // part may have its extremes at any of them.
                    Vec3 local{(u - pivot.x) * size.x, (v - pivot.y) * size.y, 0};
                    Vec3 p = camera->WorldToScreenPoint(sr->transform().TransformPoint(local));
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
            if (x1 - x0 >= 1 && y1 - y0 >= 1) out.push_back({sr, Rect{x0, y0, x1 - x0, y1 - y0}});
        }
    }

    std::unique_ptr<World> world;
    std::unique_ptr<SdlRenderDevice> device;
    std::vector<std::pair<const UiSystem::VisibleGraphic*, Rect>> buttons;  // of the last Check
    // Storage the entries in buttons point into; it must stay unchanged until CheckGunClear is
    // done.
    std::vector<UiSystem::VisibleGraphic> all;
};

TEST_P(LayoutAtSizes, EveryScreenAndPopupHolds) {
    // 660 frames, 11 seconds of game time.
    Frames(60 * 11);  // the loading bar, then the menu
    Check("Menu");
    Open(2);
    CheckEveryScreenAndPopup<UIManager>("HandGun");
    // Needs the handgun scene still loaded, so it runs before the machine-gun scene is opened.
    CheckDesignOfEveryGun();
    Open(3);
    CheckEveryScreenAndPopup<UIManagerMachine>("MachineGun");
}

// The size becomes the test's suffix, as in 1024x768. GoogleTest accepts letters, digits and
// underscores there, which the "x" respects.
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutAtSizes, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
}  // namespace brasslyn::testing
