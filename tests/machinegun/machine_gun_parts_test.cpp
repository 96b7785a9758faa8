// The machine-gun parts through touches: the cover, the belt, the bolt, the reload paths, tilt
// fire and the recoil.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/machinegun/cartouche_machine.h"
#include "tests/machinegun/machinegun_fixture.h"

namespace brasslyn {
namespace {

using testing::MachineGunScene;

// The local turn about z in (-180, 180].
float AngleZ(const Transform& t) {
    // A reading of 358.5 becomes -1.5, so a small tilt to the negative side compares as a small
    // negative number; 180 itself stays 180.
    float z = t.localRotation().ToEuler().z;
    return z > 180 ? z - 360 : z;
}

TEST(MachineGunCoverTest, AnOpenCoverBlocksFireUntilItClosesAgain) {
    MachineGunScene s(GunType::FN_MAG);
    TopClip* cover = s.Part<TopClip>();
    ASSERT_NE(cover, nullptr);
    s.Tap(*cover);
    s.Seconds(0.35);
    EXPECT_TRUE(cover->isOpen);
    EXPECT_EQ(s.CountSound("sounds/game/open"), 1);
    EXPECT_FALSE(s.button->isEnable) << "the cover's turn refreshes the fire button";

    // Both ways of firing are tried while the cover is open, and each must answer with one empty
    // click, which gives the two sounds expected below.
    s.Tap(*s.Part<GunTriggerMachine>());
    s.PressFireButton();
    s.Release();
    EXPECT_EQ(s.Count("shot"), 0);
    EXPECT_EQ(s.CountSound("sounds/game/empty"), 2) << "trigger and disabled button both click";

    s.Tap(*cover);
    s.Seconds(0.35);
    EXPECT_FALSE(cover->isOpen);
    EXPECT_EQ(s.CountSound("sounds/game/close"), 1);
    EXPECT_TRUE(s.button->isEnable);
    s.Tap(*s.Part<GunTriggerMachine>());
    // Events are counted from the start of the test, so a total of 1 also shows that the two
    // blocked attempts fired nothing late.
    EXPECT_EQ(s.Count("shot"), 1);
}

TEST(MachineGunBeltTest, TheBeltStepsUpPerShotAndAnEmptyGunReloadsThroughTheCover) {
    MachineGunScene s(GunType::FN_MAG);
    BulletController* belt = s.Part<BulletController>();
    Transform& content = *belt->tfContent;
    // Baseline for two checks: the rise per shot, and the place a fresh belt must come back to
    // after the reload.
    float startY = content.localPosition().y;
    // The height of the first round before any shot marks the feed; after three shots the fourth
    // round must stand there.
    Transform* firstRound = belt->bulletList.front().get();
    float feedY = firstRound->position().y;

    for (int i = 0; i < 3; ++i) {
        s.Tap(*s.Part<GunTriggerMachine>());
        s.Seconds(0.2);
    }
    // Each shot lifts the belt by 0.1 units, so three give 0.3. The belt moves as one piece, while
    // bulletUseList loses one round per shot, from 100 to 97.
    EXPECT_NEAR(content.localPosition().y - startY, 0.3f, 1e-4);
    EXPECT_EQ(belt->bulletUseList.size(), 97u);
    EXPECT_NEAR(belt->bulletUseList.front()->position().y, feedY, 0.02) << "the next round waits at the feed";
    s.Seconds(1.0);
    EXPECT_EQ(s.Count("casing"), 3);
    EXPECT_EQ(s.Count("link"), 3);

    // Hold the trigger until the belt runs out: the reload prompt comes up.
    s.Press(*s.Part<GunTriggerMachine>());
    // 97 rounds are left. At 0.08 s a round the shots are at least 5 frames apart, about 485
    // frames in all, so the 540 frames waited here empty the belt.
    s.Seconds(100 * 0.09);
    s.Release();
    ASSERT_EQ(s.gun().bulletCount, 0);
    EXPECT_EQ(s.reloadPrompts, 1);
    EXPECT_FALSE(s.button->isEnable);

    s.Tap(*s.Part<TopClip>());
    // 0.3 s for the cover to open and 2.0 s for the belt to slide up. The refill comes only with
    // the closing cover, so the count is read once before and once after the last 0.35 s.
    s.Seconds(0.3 + 2.0);
    EXPECT_EQ(s.CountSound("sounds/game/bullet_line"), 1);
    EXPECT_EQ(s.gun().bulletCount, 0) << "the cover has not closed yet";
    s.Seconds(0.35);
    EXPECT_EQ(s.gun().bulletCount, 100);
    EXPECT_FALSE(s.Part<TopClip>()->isOpen);
    EXPECT_EQ(belt->bulletUseList.size(), 100u);
    EXPECT_NEAR(content.localPosition().y, startY, 1e-4);
    EXPECT_TRUE(s.button->isEnable);
}

// Rounds drawn against where they are: above the belt box's middle drawn, inside it hidden. With
// wholeBelt every round is looked at (a fresh belt sliding up); otherwise only those not yet fired.
struct BeltLook {
    // drawn counts enabled renderers; wrong counts rounds whose renderer disagrees with their
    // height, and must be 0 in any frame looked at.
    int drawn = 0, wrong = 0;
};
BeltLook LookAtBelt(BulletController& belt, bool wholeBelt) {
    BeltLook look;
    float inside = belt.tfBox->position().y;
    const std::vector<Ref<Transform>>& rounds = wholeBelt ? belt.bulletList : belt.bulletUseList;
    for (const Ref<Transform>& round : rounds) {
        bool drawn = round->gameObject().GetComponent<SpriteRenderer>()->enabled();
        look.drawn += drawn;
        // Catches both mistakes, a round drawn inside the box and one hidden above it. A round
        // exactly at the middle counts as inside and must be hidden.
        look.wrong += drawn != (round->position().y > inside);
    }
    return look;
}

TEST(MachineGunBeltTest, OnlyTheRoundsAboveTheBoxAreDrawnAsTheBeltFeedsAndReloads) {
    MachineGunScene s(GunType::FN_MAG);
    BulletController* belt = s.Part<BulletController>();
    ASSERT_TRUE(belt && belt->tfBox);
    s.Frames(1);
    // Kept as the measure for the end of the test: a reloaded belt must show the same number of
    // rounds as this one.
    BeltLook start = LookAtBelt(*belt, false);
    EXPECT_EQ(start.wrong, 0);
    EXPECT_GT(start.drawn, 0);
    EXPECT_LT(start.drawn, 100) << "most of the belt waits in the box";

    // Fire the belt empty, one frame at a time.
    int wrongFrames = 0;
    s.Press(*s.Part<GunTriggerMachine>());
    for (int f = 0; f < 60 * 9; ++f) {
        s.world->StepFixed();
        // Checked after each step, because a renderer switched one frame late would be right again
        // by the time the belt stops. This counts frames, not rounds.
        wrongFrames += LookAtBelt(*belt, false).wrong > 0;
    }
    s.Release();
    ASSERT_EQ(s.gun().bulletCount, 0);
    EXPECT_EQ(wrongFrames, 0);
    // The whole belt is looked at here, since the list of unfired rounds has run out and would
    // give 0 whatever is drawn.
    EXPECT_EQ(LookAtBelt(*belt, true).drawn, 0) << "fired rounds are not drawn";

    // Once the cover is open, a fresh belt slides up 15 units in two seconds: several rounds leave
    // the box in a frame.
    s.Tap(*s.Part<TopClip>());
    int mostDrawn = 0;
    for (int f = 0; f < 60 * 3; ++f) {
        s.world->StepFixed();
        // Before the belt sound the old rounds are hidden although they stand above the box, which
        // the whole-belt look would count as wrong. From the sound on, all rounds belong to the
        // fresh belt and must follow the rule.
        BeltLook look = LookAtBelt(*belt, s.CountSound("sounds/game/bullet_line") > 0);
        wrongFrames += look.wrong > 0;
        mostDrawn = std::max(mostDrawn, look.drawn);
    }
    EXPECT_EQ(wrongFrames, 0);
    EXPECT_EQ(s.gun().bulletCount, 100);
    // The slide may never show more rounds than a belt at rest, so it neither overshoots nor
    // brings fired rounds back into view.
    EXPECT_EQ(mostDrawn, start.drawn);
    EXPECT_EQ(LookAtBelt(*belt, false).drawn, start.drawn);
}

TEST(MachineGunBoltTest, PullingTheBoltEjectsOneLiveCartridgeThenTipsTheGun) {
    MachineGunScene s(GunType::AK_47);
    s.gun().bulletCount = 5;
    GunReloadPartMachine* bolt = s.Part<GunReloadPartMachine>();
    s.Press(*bolt);
    for (int i = 0; i < 30; ++i) {  // a long pull: the bolt reaches the back, then the gun tips
        // 30 steps of 40 pixels make 1200 in all, far more than the bolt's travel; the pull must
        // still eject one cartridge, taking the count from 5 to 4.
        s.pointer = s.pointer + Vec2{0, -40};
        s.world->input().QueuePointerMove(s.pointer);
        s.world->StepFixed();
    }
    EXPECT_EQ(s.gun().bulletCount, 4);
    auto casings = s.world->trace().CapturedOf("casing");
    ASSERT_EQ(casings.size(), 1u);
    // The flag tells a cartridge thrown out by hand from the casing of a fired round.
    EXPECT_EQ(casings[0]["shot"], false);
    EXPECT_EQ(s.CountSound("sounds/game/reload_out"), 1);
    // The bolt stops at targetPos however far the finger goes on.
    EXPECT_FLOAT_EQ(bolt->transform().localPosition().x, bolt->targetPos);
    EXPECT_LT(AngleZ(*s.gun().gunBody), -0.5f) << "tipped towards -1 degree";
    EXPECT_GT(AngleZ(*s.gun().gunBody), -1.001f);
    s.Release();
    s.Seconds(0.3);
    EXPECT_EQ(s.CountSound("sounds/game/reload_in"), 1);
    EXPECT_NEAR(bolt->transform().localPosition().x, bolt->startPosX, 1e-5);
    EXPECT_NEAR(AngleZ(*s.gun().gunBody), 0, 1e-3);

    // The last round pulled out empties the gun like a shot would.
    s.gun().bulletCount = 1;
    // Six steps of 40 pixels, 240 in all, are enough to bring the bolt to the point where it
    // ejects.
    s.Drag(*bolt, {0, -40}, 6);
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_FALSE(bolt->isLoadBullet);
    EXPECT_EQ(s.reloadPrompts, 1);
}

struct ReloadCase {
    bool autoReload;
    int prompts;
    // Expected number of box_open sounds and of box_close sounds, as a reload that starts must
    // also finish.
    int boxOpens;
    // Also decides the fire button: it must be on for a loaded gun and off at 0.
    int bulletsAfter;
};

class MachineGunReloadTest : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(MachineGunReloadTest, TheLastRoundStartsAReloadOrAsksForOne) {
    const ReloadCase& c = GetParam();
    MachineGunScene s(GunType::AK_47, c.autoReload);
    s.Press(*s.Part<GunTriggerMachine>());
    // 30 shots 6 frames apart end about 174 frames after the first, within the 183 waited. The
    // trigger is let go before an automatic reload can finish, or the new magazine would add shots
    // to the count.
    s.Seconds(30 * 0.1 + 0.05);
    s.Release();
    EXPECT_EQ(s.Count("shot"), 30);
    EXPECT_EQ(s.reloadPrompts, c.prompts);
    s.Seconds(1.25);
    EXPECT_EQ(s.CountSound("sounds/game/box_open"), c.boxOpens);
    EXPECT_EQ(s.CountSound("sounds/game/box_close"), c.boxOpens);
    EXPECT_EQ(s.gun().bulletCount, c.bulletsAfter);
    EXPECT_EQ(s.button->isEnable, c.bulletsAfter > 0);
}

// A prompt and an automatic reload exclude each other: with the setting on the gun refills
// unasked, with it off it stays empty and asks once.
INSTANTIATE_TEST_SUITE_P(Setting, MachineGunReloadTest,
                         ::testing::Values(ReloadCase{true, 0, 1, 30}, ReloadCase{false, 1, 0, 0}));

TEST(MachineGunMagazineTest, APressOnTheMagazineRefillsAHalfEmptyGunAfterItsAnimation) {
    MachineGunScene s(GunType::Fn_Fal);
    s.gun().bulletCount = 7;
    GunClipNormal* magazine = s.Part<GunClipNormal>();
    s.Tap(*magazine);
    s.Tap(*magazine);  // ignored while the first reload runs
    // The two waits bracket the refill between 1.1 and 1.3 s. The count stays at 7 until then and
    // goes to a full 20, not 27.
    s.Seconds(1.1);
    EXPECT_EQ(s.gun().bulletCount, 7);
    s.Seconds(0.2);
    EXPECT_EQ(s.gun().bulletCount, 20);
    EXPECT_EQ(s.CountSound("sounds/game/box_open"), 1);
    EXPECT_NEAR(magazine->transform().localPosition().y, magazine->startY, 1e-4);
}

TEST(MachineGunTiltTest, OnlyAJoltBeyondTheThresholdFiresAndOnlyWithShakeOn) {
    MachineGunScene s(GunType::AK_47);
    Input& input = s.world->input();
    input.SetSimulatedJolt({1.9f, 0, 0});  // under 2 g from the filtered value
    s.Frames(3);
    input.SetSimulatedJolt({});
    s.Seconds(0.5);
    EXPECT_EQ(s.Count("shot"), 0);

    input.SetSimulatedJolt({3.0f, 0, 0});
    // Shots can fall in frames 1 and 7; a third would be due in frame 13, just after the jolt
    // ends.
    s.Frames(12);  // 0.2 s of a strong jolt: at most one shot per 0.1 s
    input.SetSimulatedJolt({});
    EXPECT_EQ(s.Count("shot"), 2);

    // A second of rest, so that neither the fire interval nor the last jolt can explain the
    // missing shots; only the setting differs.
    s.Seconds(1.0);
    s.player->SetShake(false);
    input.SetSimulatedJolt({3.0f, 0, 0});
    s.Frames(12);
    input.SetSimulatedJolt({});
    EXPECT_EQ(s.Count("shot"), 2);
}

TEST(MachineGunRecoilTest, AKickTiltsOneAndAHalfDegreesAndAKickDuringTheReturnThree) {
    MachineGunScene s(GunType::AK_47);
    Transform& body = *s.gun().gunBody;
    Vec3 rest = s.gun().cachdeBodyPos;
    GunTriggerMachine* trigger = s.Part<GunTriggerMachine>();
    s.Tap(*trigger);  // the press frame fires; the kick takes 0.1 s
    // Tap steps two frames and the shot falls in the first, so these five make six frames after
    // it, which is the 0.1 s of the kick.
    s.Frames(5);
    EXPECT_NEAR(AngleZ(body), -1.5f, 1e-3);
    EXPECT_NEAR(body.localPosition().x, rest.x + 0.2f, 1e-4);
    s.Tap(*trigger);  // during the return: a tap fires at once, whatever the fire rate
    s.Frames(5);
    EXPECT_EQ(s.Count("shot"), 2);
    EXPECT_NEAR(AngleZ(body), -3.0f, 1e-3);
    s.Seconds(0.31);
    EXPECT_FALSE(s.gun().isHitch);
    // Compared exactly, unlike the angle: an offset left behind by each kick would add up over a
    // long burst.
    EXPECT_EQ(body.localPosition().x, rest.x);
    EXPECT_NEAR(AngleZ(body), 0, 1e-5);
}

TEST(MachineGunSwitchTest, CasingsStillFlyingGoBackToThePoolWhenTheGunIsReplaced) {
    MachineGunScene s(GunType::FN_MAG);
    s.Press(*s.Part<GunTriggerMachine>());
    s.Seconds(0.5);
    s.Release();
    // Looks at the active casings only, since those back in the pool are not in flight.
    auto live = [&] {
        int n = 0;
        for (auto* c : s.world->FindObjectsOfType<CartoucheMachine>())
            n += c->gameObject().activeInHierarchy();
        return n;
    };
    ASSERT_GT(live(), 4);
    s.bench->NextGun();
    s.TakeGun();
    // Two frames are too short for the casings to land by themselves, so a count of 0 shows that
    // the switch put them back.
    s.Frames(2);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(s.player->gunControllerMachine->gundata.gunType, GunType::HOTCHKISS_M1922);
    // and the pool hands them out again
    s.Press(*s.Part<GunTriggerMachine>());
    s.Seconds(0.3);
    s.Release();
    EXPECT_GT(live(), 0);
}

}  // namespace
}  // namespace brasslyn
