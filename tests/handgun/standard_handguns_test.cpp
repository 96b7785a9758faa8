// Every standard handgun prefab, loaded and emptied through touches; and the parts only the
// hammer-and-lever guns have.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scenario/state_dump.h"
#include "game/handgun/cartouche.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn {
namespace {

using testing::HandgunScene;

// Runs the same load-and-empty cycle over a table of handguns, then tests what only some of them
// have. Each table row gives the expected capacity, parts and casing, and the parameterised test
// checks the built gun against it. The later tests cover the hammer's timing, the safety lever,
// the flight and art of casings, and the state dump. Most results are read from the world's trace
// of shots, sounds and casings, so tests clear it once loading is done when they need exact
// counts.
struct GunCase {
    GunType type;
    // Serves as the loaded count and as the expected number of shots, so it includes the cartridge
    // that loading moves into the chamber.
    int maxBullet;
    bool hammer;
    const char* safety;  // class name, or nullptr
    // Compared with the type text of each traced casing, so the spelling must match exactly.
    const char* casing;
};

// A new row adds a whole test. Its name is made from the gun type, and test names must be unique,
// so a type can appear only once.
const GunCase kGuns[] = {
    {GunType::Beretta92, 15, true, "GunLock", "Normal"},
    {GunType::Cz75, 16, true, "GunLock", "Normal"},
    {GunType::Desert, 7, true, "GunLock", "Normal"},
    {GunType::Ez9, 8, false, nullptr, "Ez9"},
    {GunType::Glock, 17, false, "GlockLock", "Normal"},
    {GunType::M1991, 7, true, "GunLock", "Normal"},
    {GunType::MP8, 12, false, nullptr, "Normal"},
    {GunType::SteachkinAPS, 20, true, "GunLock", "Normal"},
};

class StandardHandgunTest : public ::testing::TestWithParam<GunCase> {};

TEST_P(StandardHandgunTest, LoadsAndFiresOneFullMagazineThroughTouches) {
    const GunCase& c = GetParam();
    HandgunScene s(c.type);
    ASSERT_EQ(s.gun().gundata.gunType, c.type);
    EXPECT_EQ(s.Part<GunBackTrigger>() != nullptr, c.hammer);
    if (c.safety) {
        // The safety has to be the first element of the gun, and not merely present somewhere in
        // the list.
        EXPECT_EQ(s.gun().gunElementList.front()->Class().name, c.safety);
    } else {
        EXPECT_EQ(s.Part<GunLock>(), nullptr);
    }
    std::string gunName = EnumName(c.type);

    s.Load();
    ASSERT_EQ(s.gun().bulletCount, c.maxBullet);
    // Stops here if nothing is chambered, since the shot counts below would then all fail for the
    // same reason.
    ASSERT_TRUE(s.Part<GunReloadPart>()->isLoadBullet);
    // Loading leaves sounds and perhaps other entries in the trace. Clearing it lets the counts
    // below be exact.
    s.world->trace().ClearCaptured();
    for (int i = 0; i < c.maxBullet; ++i) s.Fire();

    EXPECT_EQ(s.Count("shot"), c.maxBullet);
    EXPECT_EQ(s.gun().bulletCount, 0);
    auto sounds = s.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/handgun/" + gunName + "_shot"), c.maxBullet);
    auto casings = s.world->trace().CapturedOf("casing");
    ASSERT_EQ(static_cast<int>(casings.size()), c.maxBullet);
    for (auto& e : casings) {
        EXPECT_EQ(e["type"], c.casing);
        EXPECT_EQ(e["shot"], true);
    }
    // A casing needs about 2.55 seconds to land, so 3 seconds brings down even the one from the
    // last shot.
    s.Seconds(3.0);
    sounds = s.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/game/drop"), c.maxBullet)
        << "every casing lands";
    // With the magazine empty the slide rests at its rear position and does not run forward again.
    EXPECT_NEAR(s.Part<GunReloadPart>()->transform().localPosition().x, s.Part<GunReloadPart>()->targetPos,
                1e-5);

    auto state = DumpState(*s.world);
    EXPECT_EQ(state["gun"]["gunType"], gunName);
    EXPECT_EQ(state["gun"]["bulletCount"], 0);
    EXPECT_EQ(state["gun"]["gunElementList"].size(), s.gun().gunElementList.size());
    EXPECT_EQ(state["gun"]["gunElementList"].back(), "GunEffect");
    EXPECT_EQ(state["player"]["gunType"], gunName);
}

INSTANTIATE_TEST_SUITE_P(EveryPrefab, StandardHandgunTest, ::testing::ValuesIn(kGuns),
                         [](const auto& info) { return std::string(EnumName(info.param.type)); });

TEST(HammerGunTest, ShotFollowsTheTouchByTheHammerFall) {
    HandgunScene s(GunType::Beretta92);
    s.Load();
    auto* hammer = s.Part<GunBackTrigger>();
    ASSERT_TRUE(hammer->allowShoot);
    s.world->trace().ClearCaptured();
    s.Tap(*s.Part<GunTrigger>());  // pressed in the first of these two frames
    // The tap has already run two frames with the press in the first, so one frame has passed
    // since the press.
    int frames = 1;
    // The limit of 30 frames turns a shot that never comes into a failed comparison, not an
    // endless loop.
    while (s.Count("shot") == 0 && frames < 30) {
        s.Frames(1);
        ++frames;
    }
    // 50 degrees at 250 degrees a second: 0.2 s, that is 12 frames after the press.
    EXPECT_EQ(frames, 12);
    EXPECT_NEAR(hammer->transform().localRotation().AngleZ(), 0, 1e-3);
    s.Seconds(0.5);
    EXPECT_TRUE(hammer->allowShoot) << "re-cocked after the fall because the trigger was let go";
    EXPECT_NEAR(hammer->transform().localRotation().AngleZ(), hammer->targetAngle, 1e-3);
}

TEST(HammerGunTest, AGunThatMayNotFireStillMovesItsParts) {
    HandgunScene s(GunType::M1991);  // empty, safety on
    auto* hammer = s.Part<GunBackTrigger>();
    auto* trigger = s.Part<GunTrigger>();
    s.Press(*trigger);
    // Longer than the 12 frames a hammer fall takes, with the trigger still held, so the hammer is
    // seen down before the release can cock it again.
    s.Frames(20);
    EXPECT_NEAR(hammer->transform().localRotation().AngleZ(), 0, 1e-3) << "the hammer fell";
    EXPECT_LT(trigger->transform().localRotation().AngleZ(), -3) << "the trigger was pulled";
    EXPECT_FALSE(hammer->allowShoot);
    s.Release();
    s.Seconds(0.5);
    // Letting the trigger go re-cocks the hammer even though no shot was fired.
    EXPECT_TRUE(hammer->allowShoot);
    EXPECT_EQ(s.Count("shot"), 0);
    EXPECT_EQ(s.Count("sound"), 0) << "a refused shot plays nothing";
}

TEST(HammerGunTest, HammerLoweredByHandStillFallsAndFires) {
    HandgunScene s(GunType::Cz75);
    s.Load();
    auto* hammer = s.Part<GunBackTrigger>();
    s.Tap(*hammer);
    s.Seconds(0.5);
    // On the hammer this flag means lowered by hand, while on the safety lever it means the safety
    // is on.
    EXPECT_TRUE(hammer->islock);
    EXPECT_NEAR(hammer->transform().localRotation().AngleZ(), 0, 1e-3);
    s.Fire();
    EXPECT_EQ(s.Count("shot"), 1);
}

TEST(HammerGunTest, SafetyLeverTurnsAndGatesTheShot) {
    HandgunScene s(GunType::Desert);
    auto* lock = s.Part<GunLock>();
    ASSERT_TRUE(lock->islock);
    s.Tap(*lock);
    // Gives the lever time to finish turning, as its angle is compared with the end position.
    s.Seconds(0.5);
    EXPECT_FALSE(lock->islock);
    EXPECT_NEAR(lock->transform().localRotation().AngleZ(), lock->targetAngle, 1e-3);
    EXPECT_FALSE(InGameShoot::IsShown(s.hud->lockCover));
    auto sounds = s.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/handgun/Desert_lock"), 1);

    s.gun().ResetGun();
    s.Seconds(1.0);
    EXPECT_TRUE(lock->islock) << "a lever safety goes back on at reset";
    EXPECT_TRUE(InGameShoot::IsShown(s.hud->lockCover));
    EXPECT_NEAR(lock->transform().localRotation().AngleZ(), 0, 1e-3);
}

TEST(CasingTest, ArtFollowsTheGunsCasingTypeAndWhetherItWasFired) {
    struct Case {
        GunType gun;
        // Index into the casing's sprite list, where each row holds a whole and a fired picture
        // for one casing type.
        int row;
    };
    for (Case c : {Case{GunType::Glock, 0}, Case{GunType::Ez9, 1}}) {
        SCOPED_TRACE(EnumName(c.gun));
        HandgunScene s(c.gun);
        s.Load();
        s.Rack();  // ejects the chambered cartridge whole
        s.Frames(1);
        // Searches the world again at each call, because the shot below adds a casing to the one
        // already in flight.
        auto flying = [&] {
            std::vector<Cartouche*> out;
            for (auto* k : s.world->FindObjectsOfType<Cartouche>()) out.push_back(k);
            return out;
        };
        ASSERT_EQ(flying().size(), 1u);
        Cartouche* whole = flying()[0];
        const CartoucheSprite& row = whole->cartoucheSpriteList.at(c.row);
        EXPECT_EQ(whole->spriteRenderer->sprite, row.spriteNormal);
        s.Fire();
        for (auto* k : flying()) {
            // The cartridge racked out earlier may still be flying and keeps its unfired picture,
            // so it is left out of the check.
            if (k == whole) continue;
            EXPECT_EQ(k->spriteRenderer->sprite, row.spriteShoot);
        }
        // Guards the checks above: if both pictures were the same, they could not tell a fired
        // case from a whole one.
        EXPECT_NE(row.spriteShoot, row.spriteNormal);
    }
}

TEST(CasingTest, FlightLastsAboutTwoAndAHalfSecondsThenTheCasingIsPooled) {
    HandgunScene s;
    s.Load();
    s.world->trace().ClearCaptured();
    s.Tap(*s.Part<GunTrigger>());
    // The flight adds up to 0.05 + 0.5 + 2 = 2.55 seconds, so at 2.5 the casing is still in the
    // air and at 2.7 it has landed.
    s.Seconds(2.5);
    EXPECT_EQ(s.Count("casing"), 1);
    auto drops = [&] {
        auto v = s.Sounds();
        return std::count(v.begin(), v.end(), std::string("sounds/game/drop"));
    };
    EXPECT_EQ(drops(), 0) << "0.05 s wait + 0.5 s arc + 2 s fall";
    s.Seconds(0.2);
    EXPECT_EQ(drops(), 1);
    // The search no longer finds a casing that has gone back to the pool, so an empty result shows
    // it was returned.
    EXPECT_TRUE(s.world->FindObjectsOfType<Cartouche>().empty()) << "back in the pool, hidden";
}

TEST(HandgunStateTest, PlayerSettingsAreDumped) {
    HandgunScene s;
    // Only two settings are changed, each away from its default. The effect and flash values below
    // show that the untouched ones are dumped as well.
    s.player->SetReload(true);
    s.player->SetShake(false);
    auto state = DumpState(*s.world);
    EXPECT_EQ(state["player"]["isEffect"], true);
    EXPECT_EQ(state["player"]["isFlash"], true);
    EXPECT_EQ(state["player"]["isReload"], true);
    EXPECT_EQ(state["player"]["isShake"], false);
    EXPECT_EQ(state["player"]["gunType"], "Glock");
    // The array comparison depends on order, so moving a part within the gun fails here even if
    // the set of parts is unchanged.
    EXPECT_EQ(state["gun"]["gunElementList"],
              nlohmann::ordered_json({"GlockLock", "GunReloadPart", "GunClip", "GunTrigger", "GunEffect"}));
}

}  // namespace
}  // namespace brasslyn
