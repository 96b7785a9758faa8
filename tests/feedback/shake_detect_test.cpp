// Shake-to-fire over the accelerometer, the torch test component and the desktop camera driver.
#include <gtest/gtest.h>

#include "game/feedback/android_camera.h"
#include "game/feedback/flash_control.h"
#include "game/feedback/shake_detect.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn {
namespace {

using testing::HandgunScene;

// The scene's detector, re-tuned before it starts.
ShakeDetect& Detector(HandgunScene& s, float maxDelayShoot) {
    GameObject* go = s.world->CreateGameObject("TestShake");
    // Inactive while it is set up, so the component does not start before maxDelayShoot has its
    // value.
    go->SetActive(false);
    auto* d = go->AddComponent<ShakeDetect>();
    d->maxDelayShoot = maxDelayShoot;
    go->SetActive(true);
    // The exact counts in these tests hold for one detector only; a second one answering the same
    // jolt would add its own shots and pulses.
    s.world->FindObjectOfType<ShakeDetect>()->SetEnabled(false);  // the scene's own one stays out
    return *d;
}

TEST(ShakeDetectTest, APhoneLyingStillNeverFires) {
    HandgunScene s;
    s.player->SetReload(true);
    s.Load();
    // With a pause of 0 nothing holds shots back, so even one false shake in the two seconds would
    // show up as a shot.
    Detector(s, 0);
    s.world->trace().ClearCaptured();
    s.Seconds(2.0);
    EXPECT_EQ(s.Count("shot"), 0);
}

TEST(ShakeDetectTest, WithoutPauseEveryShakingFrameFires) {
    HandgunScene s;
    s.player->SetReload(true);
    s.Load();
    ShakeDetect& d = Detector(s, 0);
    s.Frames(1);
    int callbacks = 0;
    d.SetAction([&] { ++callbacks; });
    s.world->trace().ClearCaptured();
    // 3 g is above the 2 g a shake needs, and stays so against the slow filter for the five
    // frames.
    s.world->input().SetSimulatedJolt({3, 0, 0});
    s.Frames(5);
    s.world->input().SetSimulatedJolt({});
    // Each shake frame asks for a shot; the trigger-free path has no pace of its own.
    EXPECT_EQ(s.Count("shot"), 5);
    EXPECT_EQ(callbacks, 5);
    EXPECT_EQ(s.Count("haptic"), 10) << "one pulse for the shake, one for the shot";
}

TEST(ShakeDetectTest, WithAPauseAContinuousShakeFiresEveryHalfSecond) {
    HandgunScene s;
    s.player->SetReload(true);
    s.Load();
    Detector(s, 0.5f);
    // Longer than the 0.5 s pause, so the detector is ready to fire on the first frame of the
    // jolt.
    s.Seconds(0.6);  // the first pause after the start runs down
    s.world->trace().ClearCaptured();
    // Strong enough to stay 2 g away from the slowly following filter for the whole second.
    s.world->input().SetSimulatedJolt({6, 0, 0});
    // At 60 frames a second 0.5 s is 30 frames, so a shot on the first frame is followed by one on
    // the 31st. One frame fewer would catch a single shot, and a third would need 61.
    s.Frames(31);
    s.world->input().SetSimulatedJolt({});
    auto shots = s.world->trace().CapturedOf("shot");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]["frame"].get<int64_t>() + 30, shots[1]["frame"].get<int64_t>()) << "0.5 s apart";
}

TEST(ShakeDetectTest, ASmallMovementIsNoShake) {
    HandgunScene s;
    s.player->SetReload(true);
    s.Load();
    Detector(s, 0);
    s.world->trace().ClearCaptured();
    // Just below the 2 g limit. With no pause and a loaded gun, only the strength of the movement
    // can keep the shot back.
    s.world->input().SetSimulatedJolt({1.9f, 0, 0});
    s.Frames(5);
    s.world->input().SetSimulatedJolt({});
    EXPECT_EQ(s.Count("shot"), 0);
}

TEST(ShakeDetectTest, AShakeOnAnUnloadedGunPulsesOnly) {
    HandgunScene s;
    // Load() is left out here, so the shake's own pulse is the only one: the shot that would bring
    // the second never happens.
    Detector(s, 0);
    s.Frames(1);
    s.world->trace().ClearCaptured();
    s.world->input().SetSimulatedJolt({3, 0, 0});
    s.Frames(1);
    s.world->input().SetSimulatedJolt({});
    EXPECT_EQ(s.Count("shot"), 0);
    EXPECT_EQ(s.Count("haptic"), 1);
}

TEST(ShakeDetectTest, HapticsSwitchedOffStillRunsTheShot) {
    HandgunScene s;
    s.Load();
    Platform(*s.world).haptics->SetActive(false);
    s.world->trace().ClearCaptured();
    s.Fire();
    EXPECT_EQ(s.Count("shot"), 1);
    // A pulse is traced even when haptics are off, marked as not delivered, so the count stays at
    // one and only the flag tells the difference.
    auto pulses = s.world->trace().CapturedOf("haptic");
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["delivered"], false);
}

TEST(FlashControlTest, SetsTheTorchAtStartAndFlips) {
    HandgunScene s;
    GameObject* go = s.world->CreateGameObject("Torch");
    // The torch is set from isFlash at the start, so the flag has to be in place before the object
    // becomes active.
    go->SetActive(false);
    auto* flash = go->AddComponent<FlashControl>();
    flash->isFlash = true;
    go->SetActive(true);
    s.Frames(1);
    ASSERT_TRUE(flash->device.has_value()) << "permission was granted at start-up";
    EXPECT_TRUE(s.fakes->device.torchOn);
    flash->Flash();
    EXPECT_FALSE(s.fakes->device.torchOn);
}

TEST(AndroidCameraTest, OnTheDesktopTheCameraIsNotAvailable) {
    HandgunScene s;
    AndroidCamera camera;
    camera.FL_Start();
    EXPECT_FALSE(camera.Active);
    camera.Release();
    auto logs = s.world->trace().CapturedOf("log");
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["message"], "[CameraParametersAndroid] Camera not available");
}

}  // namespace
}  // namespace brasslyn
