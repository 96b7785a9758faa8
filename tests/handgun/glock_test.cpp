// The Glock path through its real prefab: loading, firing, racking, reset, infinite ammunition.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/handgun/input_manager.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn {
namespace {

using testing::HandgunScene;

// Plays the Glock by touch in a fresh scene per case, then compares the gun's own state with the
// sounds, shots, casings and HUD events captured in the trace. Most of the tests first bring the
// gun to a known state with Load, which leaves 17 rounds, one of them chambered, and the safety
// off. Parts move over several frames, so the waits between touches decide whether a step has
// finished. The trace keeps growing until it is cleared, which is why tests clear it just before
// the action they measure. The last two tests turn to how InputManager routes touches.
bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Part<T> returns the first list entry of a matching type, and this test pins both the list and
// its order.
TEST(GlockTest, PrefabHasItsPartsInOrder) {
    HandgunScene s;
    std::vector<std::string> names;
    // An empty slot becomes "(missing)", so it shows up as a difference in the list instead of
    // being dereferenced.
    for (auto& e : s.gun().gunElementList) names.push_back(e ? e->Class().name : "(missing)");
    EXPECT_EQ(names,
              (std::vector<std::string>{"GlockLock", "GunReloadPart", "GunClip", "GunTrigger", "GunEffect"}));
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_EQ(s.Counter(), "0");
    EXPECT_TRUE(s.Part<GlockLock>()->islock);
}

// Takes the loading steps one at a time and pulls the trigger between them, showing that a full
// magazine alone does not fire, nor does a chambered round with the safety on.
TEST(GlockTest, LoadingSequenceThenFire) {
    HandgunScene s;
    auto* clip = s.Part<GunClip>();
    s.Tap(*clip);
    EXPECT_EQ(s.gun().bulletCount, 0) << "the magazine is still travelling";
    EXPECT_FALSE(Contains(s.Sounds(), "sounds/game/add_clip")) << "the insert sound comes on arrival";
    s.Seconds(1.0);
    EXPECT_TRUE(clip->isEnd);
    EXPECT_EQ(s.gun().bulletCount, 17);
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/game/add_clip"));
    EXPECT_EQ(s.Counter(), "17");

    // Not yet chambered: the trigger moves but nothing fires.
    s.Fire();
    EXPECT_EQ(s.Count("shot"), 0);

    // Rack drags the slide down 12 frames of 40 pixels, 480 in total, then waits half a second for
    // it to run forward again.
    s.Rack();
    EXPECT_TRUE(s.Part<GunReloadPart>()->isLoadBullet);
    EXPECT_EQ(s.gun().bulletCount, 17) << "chambering does not change the count";
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_reload_out"));
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_reload_in"));
    EXPECT_NEAR(s.Part<GunReloadPart>()->transform().localPosition().x, 0, 1e-5) << "the slide came back";

    s.Fire();
    EXPECT_EQ(s.Count("shot"), 0) << "safety still on";

    s.Tap(*s.Part<GlockLock>());
    EXPECT_FALSE(s.Part<GlockLock>()->islock);
    EXPECT_FALSE(s.Part<GlockLock>()->spriteRenderer->enabled());
    EXPECT_FALSE(InGameShoot::IsShown(s.hud->lockCover));

    // The challenge clock is started before the shot because the last check of this test expects
    // the shot to have stopped it.
    auto* challenge = s.world->FindObjectOfType<ChallengeMode>();
    challenge->gunChallenge.maxTime = 100;
    challenge->StartCountTimer();
    // Clearing here drops the sounds and events of loading, so the exact counts below belong to
    // this one shot.
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_EQ(s.Count("shot"), 1);
    EXPECT_EQ(s.gun().bulletCount, 16);
    EXPECT_EQ(s.Counter(), "16");
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_shot"));
    EXPECT_EQ(s.Count("haptic"), 1);
    EXPECT_EQ(s.Count("flash"), 1);
    EXPECT_EQ(s.Count("torch"), 2) << "on, then off";
    auto casings = s.world->trace().CapturedOf("casing");
    ASSERT_EQ(casings.size(), 1u);
    EXPECT_EQ(casings[0]["type"], "Normal");
    // A fired case is marked true; a whole cartridge thrown out by racking is marked false, as
    // RackingCases checks.
    EXPECT_EQ(casings[0]["shot"], true);
    EXPECT_FALSE(challenge->isActiveCountdown) << "the shot stopped the challenge clock";
}

TEST(GlockTest, AGunWithoutHammerFiresOnTheTouchItself) {
    HandgunScene s;
    s.Load();
    s.world->trace().ClearCaptured();
    // Press without a release: the count is read while the finger is still down, so a gun that
    // fired on letting go would fail.
    s.Press(*s.Part<GunTrigger>());
    EXPECT_EQ(s.Count("shot"), 1);
    s.Release();
}

TEST(GlockTest, SecondTouchIgnoredUntilTriggerIsBackAtRest) {
    HandgunScene s;
    s.Load();
    s.world->trace().ClearCaptured();
    auto* trigger = s.Part<GunTrigger>();
    s.Press(*trigger);
    s.Frames(20);  // held: the trigger turns toward its pulled angle
    EXPECT_LT(trigger->transform().localRotation().AngleZ(), -10);
    s.Release();
    EXPECT_FALSE(trigger->allowTrigger) << "still returning";
    // This touch lands while the trigger is still turning back, so it must be dropped and not
    // remembered for later; the count stays at 1 even after the wait.
    s.Press(*trigger);
    s.Release();
    EXPECT_EQ(s.Count("shot"), 1);
    s.Seconds(0.2);
    EXPECT_TRUE(trigger->allowTrigger);
    EXPECT_NEAR(trigger->transform().localRotation().AngleZ(), 0, 1e-3);
    s.Tap(*trigger);
    EXPECT_EQ(s.Count("shot"), 2);
}

TEST(GlockTest, HoldingStillKeepsTurningTheTrigger) {
    HandgunScene s;
    auto* trigger = s.Part<GunTrigger>();
    s.Press(*trigger);
    // Starting from 0, the rest angle, makes the very first frame show movement too. The finger
    // does not move between frames, so the turning has to come from the hold itself.
    float previous = 0;
    for (int i = 0; i < 5; ++i) {
        s.Frames(1);
        float a = trigger->transform().localRotation().AngleZ();
        EXPECT_LT(a, previous) << "frame " << i;
        previous = a;
    }
    s.Release();
}

TEST(GlockTest, LastShotLocksTheSlideBackAndNewMagazineDoesNotChamber) {
    HandgunScene s;
    s.Load();
    auto* slide = s.Part<GunReloadPart>();
    // Fire waits 0.4 s after each tap, long enough for the trigger to return; quicker taps would
    // be ignored and fewer than 17 rounds would leave the gun.
    for (int i = 0; i < 17; ++i) s.Fire();
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_EQ(s.Count("shot"), 17);
    EXPECT_FALSE(slide->isLoadBullet);
    EXPECT_TRUE(InGameShoot::IsShown(s.hud->reloadCover));
    EXPECT_TRUE(InGameShoot::IsShown(s.hud->bulletCover));
    EXPECT_NEAR(slide->transform().localPosition().x, slide->targetPos, 1e-5) << "locked back";
    s.Fire();
    EXPECT_EQ(s.Count("shot"), 17) << "empty: further pulls do nothing";

    // Out, in again: full, still nothing chambered.
    auto* clip = s.Part<GunClip>();
    // The same tap takes the magazine out or puts it in depending on where it is, so the first
    // removes the empty one and the second brings a full one.
    s.Tap(*clip);
    s.Seconds(1.0);
    s.Tap(*clip);
    s.Seconds(1.0);
    EXPECT_EQ(s.gun().bulletCount, 17);
    EXPECT_FALSE(slide->isLoadBullet);

    // A slide that is locked back does not chamber when dragged; let go, a second pull chambers.
    s.Rack();
    EXPECT_FALSE(slide->isLoadBullet);
    s.Rack();
    EXPECT_TRUE(slide->isLoadBullet);
}

// Each block builds its own scene, so no rounds or slide position carry over, and its trace label
// names the case in a failure message.
TEST(GlockTest, RackingCases) {
    {
        SCOPED_TRACE("chambered, full magazine: one whole cartridge out, still chambered");
        HandgunScene s;
        s.Load();
        s.world->trace().ClearCaptured();
        s.Rack();
        // One of the 17 is thrown out and the next takes its place in the chamber, leaving 16 with
        // the chambered one included.
        EXPECT_EQ(s.gun().bulletCount, 16);
        EXPECT_TRUE(s.Part<GunReloadPart>()->isLoadBullet);
        auto casings = s.world->trace().CapturedOf("casing");
        ASSERT_EQ(casings.size(), 1u);
        EXPECT_EQ(casings[0]["shot"], false);
    }
    {
        SCOPED_TRACE("one chambered, no magazine: ejected, gun empty");
        HandgunScene s;
        s.Load();
        s.Tap(*s.Part<GunClip>());
        s.Seconds(1.0);
        // The count includes the chambered round, so taking out the magazine turns 17 into 1, and
        // the rack that follows throws out that last one.
        EXPECT_EQ(s.gun().bulletCount, 1);
        s.Rack();
        EXPECT_EQ(s.gun().bulletCount, 0);
        EXPECT_FALSE(s.Part<GunReloadPart>()->isLoadBullet);
        EXPECT_TRUE(InGameShoot::IsShown(s.hud->reloadCover));
    }
    {
        SCOPED_TRACE("empty gun: nothing ejected, nothing chambered");
        HandgunScene s;
        s.Rack();
        EXPECT_EQ(s.Count("casing"), 0);
        EXPECT_FALSE(s.Part<GunReloadPart>()->isLoadBullet);
        EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_reload_out"));
    }
    {
        SCOPED_TRACE("upward or sideways drags do nothing");
        HandgunScene s;
        auto* slide = s.Part<GunReloadPart>();
        // Ten frames of 40 pixels make 400 in total, so the drag is ignored for its direction and
        // not for being too short.
        s.Drag(*slide, {0, 40}, 10);
        s.Drag(*slide, {40, 0}, 10);
        s.Seconds(0.3);
        EXPECT_NEAR(slide->transform().localPosition().x, 0, 1e-6);
        EXPECT_FALSE(Contains(s.Sounds(), "sounds/handgun/Glock_reload_in")) << "no drag, no slide-in sound";
    }
}

TEST(GlockTest, MagazineOutKeepsOnlyTheChamberedRound) {
    HandgunScene s;
    s.Load();
    s.world->trace().ClearCaptured();
    s.Tap(*s.Part<GunClip>());
    // The sounds are read before any waiting, which separates the moment of the tap from the
    // arrival a second later.
    auto sounds = s.Sounds();
    EXPECT_TRUE(Contains(sounds, "sounds/game/remove_clip")) << "the remove sound plays at once";
    EXPECT_EQ(s.gun().bulletCount, 17) << "until the magazine has arrived";
    s.Seconds(1.0);
    EXPECT_EQ(s.gun().bulletCount, 1);
}

TEST(GlockTest, ResetEmptiesTheGunButKeepsTheGlockSafety) {
    HandgunScene s;
    s.Load();
    s.Fire();
    // Sixteen rounds are left at this point. Unlike a tap on the magazine, which leaves the
    // chambered round, the reset empties the chamber as well.
    s.gun().ResetGun();
    s.Seconds(1.0);
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_FALSE(s.Part<GunClip>()->isEnd);
    EXPECT_FALSE(s.Part<GunReloadPart>()->isLoadBullet);
    EXPECT_FALSE(s.Part<GlockLock>()->islock) << "the Glock safety has no reset";
}

TEST(GlockTest, InfiniteAmmunitionRefillsOnTheShotThatEmptiesTheGun) {
    HandgunScene s;
    s.player->SetReload(true);
    s.Load();
    std::vector<int> counts;
    for (int i = 0; i < 20; ++i) s.Fire();
    for (auto& e : s.world->trace().CapturedOf("hud")) counts.push_back(e["bullets"]);
    EXPECT_EQ(s.Count("shot"), 20);
    EXPECT_TRUE(std::none_of(counts.begin(), counts.end(), [](int c) { return c <= 0; })) << "never 0";
    // The 17th shot would leave 0 but refills to 17 at once, and three more shots bring it to 14.
    EXPECT_EQ(s.gun().bulletCount, 17 - 20 + 17);
    EXPECT_TRUE(s.Part<GunReloadPart>()->isLoadBullet);
}

// Each shot kicks the body by 1.5 degrees, and a second shot fired before it has settled adds to
// the first: -1.5 and -1.5 make -3.
TEST(GlockTest, TwoQuickShotsKickToMinusThreeAndReturnExactly) {
    HandgunScene s;
    s.Load();
    Transform& body = *s.gun().gunBody;
    Vec3 rest = s.gun().cachdeBodyPos;
    auto* trigger = s.Part<GunTrigger>();
    s.Tap(*trigger);
    s.Frames(2);
    EXPECT_LT(body.localRotation().AngleZ(), -0.5f);
    EXPECT_GT(body.localRotation().AngleZ(), -1.5f - 1e-3);
    s.Frames(2);  // 0.1 s after the first shot the trigger is back at rest
    ASSERT_TRUE(trigger->allowTrigger);
    s.Tap(*trigger);
    EXPECT_EQ(s.Count("shot"), 2);
    float lowest = 0;
    for (int i = 0; i < 8; ++i) {
        // The angle is sampled before each step, so the frame right after the second tap counts as
        // well, and the lowest of eight samples is taken as the peak.
        lowest = std::min(lowest, body.localRotation().AngleZ());
        s.Frames(1);
    }
    EXPECT_NEAR(lowest, -3.0f, 0.05f);
    EXPECT_GE(lowest, -3.0f - 1e-3);
    s.Seconds(0.5);
    // Compared exactly, not within a tolerance: the body must end on its stored rest position,
    // without a remainder from the movement.
    EXPECT_EQ(body.localPosition().x, rest.x);
    EXPECT_NEAR(body.localRotation().AngleZ(), 0, 1e-4);
    EXPECT_FALSE(s.gun().isHitch);
    EXPECT_EQ(s.gun().hitchStregth, 0);
}

TEST(GlockTest, ShakeOnAnUnloadedGunPulsesButDoesNotFire) {
    HandgunScene s;
    s.gun().Shake();
    EXPECT_EQ(s.Count("haptic"), 1);
    EXPECT_EQ(s.Count("shot"), 0);
}

TEST(GlockTest, AllEffectsOffStillPlaysTheShotAndThePulse) {
    HandgunScene s;
    s.Load();
    s.player->SetEffect(false);
    s.player->SetFlash(false);
    // An empty device leaves no torch to switch, while sound and haptics do not depend on any of
    // these three settings.
    s.player->device.reset();
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_shot"));
    EXPECT_EQ(s.Count("haptic"), 1);
    EXPECT_EQ(s.Count("flash"), 0);
    EXPECT_EQ(s.Count("torch"), 0);
    EXPECT_EQ(s.gun().gunShoot->objFire->transform().localScale().x, 0) << "no muzzle flash";
}

TEST(GlockTest, SilencerSoundReplacesTheShotAndIsRestored) {
    HandgunScene s;
    s.Load();
    s.gun().gunShoot->SetShootClip(true);
    // Cleared before each of the two shots, so a sound found afterwards can only come from that
    // shot.
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/game/silencer"));
    EXPECT_FALSE(Contains(s.Sounds(), "sounds/handgun/Glock_shot"));
    s.gun().gunShoot->SetShootClip(false);
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_TRUE(Contains(s.Sounds(), "sounds/handgun/Glock_shot"));
}

TEST(GlockTest, CameraPermissionRefusedFlashesTheScreenButNotTheTorch) {
    HandgunScene s(GunType::Glock, /*cameraGranted=*/false);
    // The refused permission leaves the player without a device, which rules out the torch; the
    // screen flash does not need one.
    EXPECT_FALSE(s.player->device.has_value());
    s.Load();
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_EQ(s.Count("flash"), 1);
    EXPECT_EQ(s.Count("torch"), 0);
    // The refusal was logged when the scene started.
    HandgunScene again(GunType::Glock, /*cameraGranted=*/false);
    bool logged = false;
    for (auto& l : again.world->trace().CapturedOf("log"))
        if (l["message"] == "User did not grant camera permissions") logged = true;
    EXPECT_FALSE(logged) << "captured events were cleared after start-up";
    // Asking again repeats the refusal after the fixture has cleared the trace, and two frames
    // give the answer time to arrive and be logged.
    again.player->InitFlash();
    again.Frames(2);
    for (auto& l : again.world->trace().CapturedOf("log"))
        if (l["message"] == "User did not grant camera permissions") logged = true;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(again.player->device.has_value());
}

}  // namespace
}  // namespace brasslyn

namespace brasslyn {
namespace {

TEST(InputManagerTest, APressOverTheUiPressesNoPartAndItsReleaseReleasesNone) {
    testing::HandgunScene s;
    // The gun is loaded so that a press getting through to the trigger would show up as a shot.
    s.Load();
    s.world->trace().ClearCaptured();
    auto* trigger = s.Part<GunTrigger>();
    s.world->input().SetPointerOverUiTest([](Vec2) { return true; });
    s.Press(*trigger);
    // The UI test is removed before the finger lifts, so the release happens over the gun and
    // still must not act on a part that was never pressed.
    s.world->input().SetPointerOverUiTest({});
    s.Release();
    EXPECT_EQ(s.Count("shot"), 0);
    EXPECT_TRUE(trigger->allowTrigger);
    auto* input = s.world->FindObjectOfType<InputManager>();
    EXPECT_FALSE(input->isDown);
    EXPECT_FALSE(input->gunElement);
}

TEST(InputManagerTest, SwitchedOffItRoutesNothing) {
    testing::HandgunScene s;
    auto* input = s.world->FindObjectOfType<InputManager>();
    input->SetActive(false);
    s.Tap(*s.Part<GunClip>());
    // One second is the time an accepted tap needs to bring the magazine in, so a clip still out
    // means the tap was not routed. The same tap after switching on confirms it.
    s.Seconds(1.0);
    EXPECT_FALSE(s.Part<GunClip>()->isEnd);
    input->SetActive(true);
    s.Tap(*s.Part<GunClip>());
    s.Seconds(1.0);
    EXPECT_TRUE(s.Part<GunClip>()->isEnd);
}

}  // namespace
}  // namespace brasslyn
