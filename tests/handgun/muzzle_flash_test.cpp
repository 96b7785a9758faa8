// The muzzle flash as the player sees it: it keeps its timing (in over 0.05 s, out over 0.05 s),
// takes a new shape every shot from the world's seeded random source, is sized by the gun's calibre
// and is drawn over every part of the gun.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/handgun/muzzle_flash.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn {
namespace {

using testing::HandgunScene;

struct Shape {
    Vec3 petals, core, glow;
    float tilt;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const MuzzleFlash& f) {
    return {f.petals->localScale(), f.core->localScale(), f.glow->localScale(),
            f.petals->localEulerAngles().z};
}

MuzzleFlash& FlashOf(HandgunScene& s) {
    MuzzleFlash* f = s.gun().gunShoot->objFire->GetComponent<MuzzleFlash>();
    EXPECT_NE(f, nullptr);
    return *f;
}

TEST(MuzzleFlashTest, KeepsItsTimingAndTakesANewShapeEveryShot) {
    HandgunScene s;  // Glock: no hammer, the shot lands in the trigger's press frame
    s.Load();
    Transform& flash = s.gun().gunShoot->objFire->transform();
    std::vector<Shape> shapes;
    for (int shot = 0; shot < 3; ++shot) {
        s.Press(*s.Part<GunTrigger>());
        EXPECT_NEAR(flash.localScale().x, 0, 1e-6) << "starts from nothing";
        s.Frames(3);
        EXPECT_NEAR(flash.localScale().x, 1, 1e-4) << "full after 0.05 s";
        s.Frames(3);
        EXPECT_NEAR(flash.localScale().x, 0, 1e-4) << "gone 0.05 s later";
        s.Release();
        shapes.push_back(ShapeOf(FlashOf(s)));
        s.Seconds(0.4);
    }
    EXPECT_NE(shapes[0], shapes[1]);
    EXPECT_NE(shapes[1], shapes[2]);

    HandgunScene again;  // the same seed and the same touches: the same flashes
    again.Load();
    again.Fire();
    EXPECT_EQ(ShapeOf(FlashOf(again)), shapes[0]);
}

TEST(MuzzleFlashTest, SizedByCalibreAndDrawnOverTheGun) {
    HandgunScene glock(GunType::Glock);
    HandgunScene desert(GunType::Desert);
    for (HandgunScene* s : {&glock, &desert}) {
        s->Load();
        s->Fire();
    }
    float nine = glock.gun().gunShoot->flashSize, fifty = desert.gun().gunShoot->flashSize;
    EXPECT_GT(fifty, nine * 1.5f) << "a .50 AE throws a far bigger flash than a 9 mm";
    // a shot varies the petals' length by 0.8 to 1.25 times the gun's size
    EXPECT_GE(FlashOf(glock).petals->localScale().x, nine * 0.8f - 1e-4f);
    EXPECT_LE(FlashOf(glock).petals->localScale().x, nine * 1.25f + 1e-4f);
    EXPECT_GE(FlashOf(desert).petals->localScale().x, fifty * 0.8f - 1e-4f);

    std::vector<SpriteRenderer*> all, flash;
    desert.gun().gameObject().GetComponentsInChildren(all, true);
    FlashOf(desert).gameObject().GetComponentsInChildren(flash, true);
    ASSERT_EQ(flash.size(), 3u) << "glow, petals, core";
    int gunTop = 0;
    for (SpriteRenderer* r : all)
        if (!r->gameObject().GetComponentInParent<MuzzleFlash>()) gunTop = std::max(gunTop, r->sortingOrder);
    for (SpriteRenderer* r : flash) EXPECT_GT(r->sortingOrder, gunTop) << r->gameObject().HierarchyPath();
}

}  // namespace
}  // namespace brasslyn
