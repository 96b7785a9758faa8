// The look editor on the real handgun prefabs: recolouring, the silencer's shift and sound, the
// sight, and the random scheme.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/design/design_fixture.h"

namespace brasslyn {
namespace {

using testing::DesignScene;
using T = GunDesignType;

// The match is on the whole string, so a sound path must be given in full; part of a path finds
// nothing.
bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// MaterialOf and Renderer follow the result of Find without a null check, so a type may stand here
// only if the gun under test carries it. T::none stays out for that reason.
constexpr T kPieces[] = {T::body, T::reload, T::pipe, T::clip, T::silencer, T::aim, T::light};

// The fixture holds no state. Each test builds its own scene from GetParam(), so a change to one
// gun can't reach the next.
class EveryHandgunLook : public ::testing::TestWithParam<GunType> {};

TEST_P(EveryHandgunLook, CarriesEachPieceWithTheAttachmentsOff) {
    DesignScene s(GetParam());
    ASSERT_TRUE(s.gun().gunDesign) << "GunController.gunDesign";
    EXPECT_EQ(s.design().controller.get(), &s.gun());
    // The loop below looks names up with at(), which throws on a missing key, so a type added to
    // kPieces needs its object name here too.
    const std::map<T, std::string> objectOf = {
        {T::body, "Body"},         {T::reload, "Slide"}, {T::pipe, "Barrel"}, {T::clip, "Magazine"},
        {T::silencer, "Silencer"}, {T::aim, "Sight"},    {T::light, "Light"}};
    for (T type : kPieces) {
        SCOPED_TRACE(EnumName(type));
        // These two are ASSERTs because Renderer dereferences both the element and its
        // spriteRenderer. A missing piece then ends the test with the type's name instead of
        // crashing it.
        ASSERT_TRUE(s.design().CheckType(type));
        ASSERT_TRUE(s.design().Find(type)->spriteRenderer);
        EXPECT_EQ(s.Renderer(type).gameObject().name, objectOf.at(type));
    }
    EXPECT_FALSE(s.design().CheckType(T::none));
    EXPECT_FALSE(s.design().IsFitted(T::silencer));
    EXPECT_FALSE(s.design().IsFitted(T::aim));
    EXPECT_FALSE(s.design().IsFitted(T::light));
    EXPECT_EQ(s.design().tfGun.get(), &s.gun().transform())
        << "the silencer moves the whole gun, not the recoiling body";
}

// The lambda turns the enum name into the test's suffix, which gtest needs to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StandardHandguns, EveryHandgunLook,
                         ::testing::Values(GunType::Beretta92, GunType::Cz75, GunType::Desert, GunType::Ez9,
                                           GunType::Glock, GunType::M1991, GunType::MP8,
                                           GunType::SteachkinAPS),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST(GunDesignTest, RecolouringAPartChangesOnlyThatPartsMaterial) {
    DesignScene s;
    Material* gold = s.MaterialNamed("gold");
    ASSERT_NE(gold, nullptr);
    // The sight and the light are not recoloured here, but they are in kPieces, so the inner loops
    // still check that they keep their material.
    for (T type : {T::body, T::reload, T::pipe, T::clip, T::silencer}) {
        SCOPED_TRACE(EnumName(type));
        // Taken afresh for each piece, because the round before has left its own piece black.
        std::map<T, std::string> before;
        for (T other : kPieces) before[other] = s.MaterialOf(other);
        s.design().SetMaterial(type, gold);
        EXPECT_EQ(s.Renderer(type).material.get(), gold);
        EXPECT_FLOAT_EQ(s.Renderer(type).FinalColor().b, 0.35f) << "the tint is what the sprite draws with";
        for (T other : kPieces)
            if (other != type) {
                EXPECT_EQ(s.MaterialOf(other), before[other]) << EnumName(other);
            }
        // Leaving the piece gold would hide a leak: when a later round paints gold, an earlier
        // piece that wrongly took it too would read gold both before and after.
        s.design().SetMaterial(type, s.MaterialNamed("black"));
    }
}

TEST(GunDesignTest, SilencerShiftsTheGunMovesTheFlashAndSwapsTheShotSound) {
    DesignScene s;
    s.Load();
    GunDesign& d = s.design();
    Transform& gun = s.gun().transform();
    Transform& flash = *d.tfFire;
    // A copy, not a reference: the flash moves when the silencer goes on, and the rest position is
    // needed again once it comes off.
    Vec3 flashRest = flash.localPosition();
    ASSERT_EQ(&flash, &s.gun().gunShoot->objFire->transform()) << "the muzzle flash is the anchor";
    ASSERT_GT(d.tfFireSilencer->localPosition().x, flashRest.x + 2)
        << "the silencer's end is past the muzzle";

    d.SetSilencer();
    EXPECT_TRUE(d.IsFitted(T::silencer));
    // Checked before any frame has run: the flash jumps to the silencer's end at once, while the
    // gun itself slides there over several frames.
    EXPECT_EQ(flash.localPosition(), d.tfFireSilencer->localPosition());
    // At 60 frames a second this is about 0.12 s into the slide. The bounds are wide so that they
    // hold for any reasonable easing, yet still rule out both a jump to 2 and no movement.
    s.Frames(7);
    EXPECT_GT(gun.localPosition().x, 0.2f);
    EXPECT_LT(gun.localPosition().x, 1.9f) << "still on its way";
    s.Seconds(0.2);
    EXPECT_FLOAT_EQ(gun.localPosition().x, 2.0f);

    // Drops what was captured so far, so the sounds checked below can only come from this shot.
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/game/silencer"));
    EXPECT_FALSE(Contains(s.Sounds(), "sounds/handgun/Glock_shot"));
    EXPECT_FLOAT_EQ(gun.localPosition().x, 2.0f) << "the recoil moves the body, not the shifted gun";
    // Recoil plays on gunBody inside the shifted gun, so the body has to be back at its cached
    // rest position while the parent stays at 2.
    EXPECT_NEAR(s.gun().gunBody->localPosition().x, s.gun().cachdeBodyPos.x, 1e-5);

    // The same call takes the silencer off. IsFitted and the flash change at once, and the gun
    // needs the following 0.3 s to slide back to 0.
    d.SetSilencer();
    EXPECT_FALSE(d.IsFitted(T::silencer));
    EXPECT_EQ(flash.localPosition(), flashRest);
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(gun.localPosition().x, 0.0f);
    // Without this the silenced shot's sound would still be in the capture and the last check
    // would fail.
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_shot"));
    EXPECT_FALSE(Contains(s.Sounds(), "sounds/game/silencer"));
}

TEST(GunDesignTest, ASecondPressMidwayTurnsTheGunBackFromWhereItIs) {
    DesignScene s;
    Transform& gun = s.gun().transform();
    s.design().SetSilencer();
    s.Frames(6);
    // Kept by value as the mark to compare with. One frame after the second press the gun must be
    // below it: a slide that ran on, or one that first jumped to the full 2, would be above.
    float midway = gun.localPosition().x;
    s.design().SetSilencer();
    s.Frames(1);
    EXPECT_LT(gun.localPosition().x, midway);
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(gun.localPosition().x, 0.0f);
}

TEST(GunDesignTest, SightTogglesOnEachPress) {
    DesignScene s;
    // The third press matters: it shows that a sight once taken off can be fitted again.
    for (bool fitted : {true, false, true}) {
        s.design().SetAim();
        EXPECT_EQ(s.design().IsFitted(T::aim), fitted);
        EXPECT_EQ(s.Renderer(T::aim).gameObject().activeInHierarchy(), fitted);
    }
    EXPECT_FALSE(s.design().IsFitted(T::silencer)) << "the sight leaves the silencer alone";
}

TEST(GunDesignTest, PiecesTheGunLacksAreLeftAlone) {
    DesignScene s;
    s.Load();
    auto& list = s.design().gunDesignElementList;
    // remove_if moves the kept elements to the front and returns the new end, and erase then drops
    // the tail. The list is a reference to the design's own, so the running gun loses both pieces.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [](const GunDesignElement& e) { return e.type == T::silencer || e.type == T::aim; }),
        list.end());
    EXPECT_FALSE(s.design().CheckType(T::silencer));
    // Each of these calls names a piece that is now gone and must return without touching the gun,
    // its flash or its sound.
    s.design().SetSilencer();
    s.design().SetAim();
    s.design().SetMaterial(T::silencer, s.MaterialNamed("gold"));
    // Long enough for a slide to finish, so a gun still at 0 was never set moving.
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(s.gun().transform().localPosition().x, 0.0f);
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_shot")) << "the shot sound stays";
}

TEST(GunDesignTest, TheLightButtonDoesNothing) {
    DesignScene s;
    std::string before = s.MaterialOf(T::light);
    s.design().SetLight();
    EXPECT_FALSE(s.design().IsFitted(T::light));
    EXPECT_EQ(s.MaterialOf(T::light), before);
}

// Each colourable piece's material after one random scheme.
std::map<T, std::string> Scheme(DesignScene& s) {
    s.world->MakeCurrent();  // the managers are this world's, as inside its own frame
    // Strip() builds the strip on the first call and returns the same one afterwards, so repeated
    // schemes continue one random sequence in the same scene.
    s.Strip().RandomMaterial();
    std::map<T, std::string> out;
    for (T type : kPieces) out[type] = s.MaterialOf(type);
    return out;
}

TEST(RandomSchemeTest, EachPieceDrawsFromItsOwnPaletteAndAttachmentsKeepTheirLook) {
    DesignScene s;
    // Body and clip share one palette, and pipe and silencer another. The sight and the light have
    // none, and are compared with their starting look instead.
    const std::map<T, ColorAsset*> paletteOf = {{T::body, s.Palette("body")},
                                                {T::clip, s.Palette("body")},
                                                {T::reload, s.Palette("slide")},
                                                {T::pipe, s.Palette("barrel")},
                                                {T::silencer, s.Palette("barrel")}};
    // Read before the first scheme, since afterwards there would be no untouched look to compare
    // with.
    std::string sight = s.MaterialOf(T::aim), light = s.MaterialOf(T::light);
    std::map<T, std::set<std::string>> seen;
    for (int round = 0; round < 40; ++round) {
        auto scheme = Scheme(s);
        for (auto& [type, palette] : paletteOf) {
            ASSERT_NE(palette, nullptr);
            // An entry without a material is skipped, so the name is never read through null.
            bool inPalette = std::any_of(
                palette->dataList.begin(), palette->dataList.end(),
                [&](const ColorData& c) { return c.material && c.material->name == scheme[type]; });
            EXPECT_TRUE(inPalette) << EnumName(type) << " took " << scheme[type];
            seen[type].insert(scheme[type]);
        }
        EXPECT_EQ(scheme[T::aim], sight);
        EXPECT_EQ(scheme[T::light], light);
    }
    // More than three means at least four different materials for each piece over the 40 rounds.
    for (auto& [type, names] : seen) EXPECT_GT(names.size(), 3u) << EnumName(type) << " barely varies";
    // A scheme only recolours: it must not fit the sight as a side effect.
    EXPECT_FALSE(s.design().IsFitted(T::aim));
}

TEST(RandomSchemeTest, TheSameSeedGivesTheSameSchemes) {
    DesignScene a, b;
    std::vector<std::map<T, std::string>> first, second;
    // The two worlds take turns on purpose. If they shared one random generator, a would get the
    // first, third and fifth draws and b the ones between, and the lists would differ.
    for (int i = 0; i < 4; ++i) {
        first.push_back(Scheme(a));
        second.push_back(Scheme(b));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[1]) << "successive schemes differ";
}

TEST(RandomSchemeTest, PiecesSharingAPaletteDrawSeparately) {
    DesignScene s;
    bool differed = false;
    // One round may match by chance, so the loop looks for a single difference and stops there.
    // With four equally likely colours, twenty matches in a row would have a chance of about one
    // in 10^12.
    for (int i = 0; i < 20 && !differed; ++i) {
        auto scheme = Scheme(s);
        differed = scheme[T::body] != scheme[T::clip];
    }
    EXPECT_TRUE(differed) << "body and magazine always matched";
}

}  // namespace
}  // namespace brasslyn
