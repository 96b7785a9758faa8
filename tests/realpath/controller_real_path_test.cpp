// A player with a game controller and no mouse, in the real game from its start-up scene over the
// shipped content. The stick's pointer and A go through the menu to the handgun mode, across the
// carousel to the Desert Eagle (unlocked with its rewarded ads), into the shooting view, load the
// magazine, pull the slide and take the safety off; the right trigger fires it, and the shot's rumble is the
// .50 AE's heavy kick; B closes the rating popup. In the machine-gun mode a belt gun fires while the trigger
// is held, its rumble held from shot to shot, and both stop when the trigger is let go; a flick of
// the pad's gyro fires as a phone's tilt would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scenario/target_locator.h"
#include "game/feedback/controller_hint.h"
#include "game/handgun/gun_clip.h"
#include "game/handgun/gun_lock.h"
#include "game/handgun/gun_reload_part.h"
#include "game/machinescreens/mc_screen_select.h"
#include "game/screens/screen_select.h"
#include "tests/realpath/real_game.h"
#include "tests/sdl/virtual_pad.h"

namespace brasslyn::testing {
namespace {

class ControllerRealPath : public ::testing::Test {
  protected:
    void Frame() { pad.Frame(world); }
    void Seconds(double seconds) {
        int64_t until = world.time().unscaledTimeMicros + SecondsToMicros(seconds);
        while (world.time().unscaledTimeMicros < until) Frame();
    }
    // Steers the stick's pointer onto the object the way a player would (a full push far away,
    // easing off near it), then A presses there; `hold` keeps A down.
    void PointAt(GameObject& target) {
        std::optional<Vec2> goal = LocateOnScreen(world, target);
        ASSERT_TRUE(goal) << target.HierarchyPath() << " is not on screen";
        for (int frame = 0; frame < 600; ++frame) {
            Vec2 d = *goal - world.input().pointerPosition();
            float distance = d.Length();
            if (distance < 3) {
                pad.Stick(0, 0);
                Frame();
                return;
            }
            // The stick's curve: push p (past the dead zone) moves p² of the full speed, so ease
            // off as the pointer nears the goal and never overshoot it in one frame.
            float push = std::min(1.0f, std::sqrt(distance / 20.0f) * 0.6f);
            float length = std::min(1.0f, 0.21f + 0.8f * push);
            pad.Stick(d.x / distance * length, d.y / distance * length);
            Frame();
        }
        ADD_FAILURE() << "the pointer never reached " << target.HierarchyPath() << " at " << goal->x << ", "
                      << goal->y << "; it is at " << world.input().pointerPosition().x << ", "
                      << world.input().pointerPosition().y;
    }
    void PressA(GameObject& target) {
        PointAt(target);
        EXPECT_TRUE(world.input().controllerPointerShown()) << "the stick shows its pointer";
        pad.Button(SDL_CONTROLLER_BUTTON_A, true);
        Frame();
        pad.Button(SDL_CONTROLLER_BUTTON_A, false);
        Frame();
    }
    void PressA(Component& target) { PressA(target.gameObject()); }
    void PressHandler(const char* cls, const char* method) {
        GameObject* control = FindHandlerControl(world, cls, method);
        ASSERT_TRUE(control) << cls << "." << method;
        PressA(*control);
    }
    using Event = nlohmann::ordered_json;
    std::vector<Event> Since(const char* ev, int64_t micros) {
        std::vector<Event> out;
        for (const Event& e : world.trace().CapturedOf(ev))
            if (e["t"].get<double>() * 1e6 >= static_cast<double>(micros) - 1) out.push_back(e);
        return out;
    }

    RealGame game;
    World& world = *game.world;
    VirtualPad pad;
};

TEST_F(ControllerRealPath, StickPointerReachesTheDesertEagleAndTheTriggerFiresItsHeavyKick) {
    ASSERT_FALSE(game.fakes.Apply(nlohmann::json::parse(R"({"rewardedReady": true, "adSeconds": 0.2})")));
    game.Launch();
    Seconds(11);
    PressHandler("ScreenMenu", "OnGun4Mode");
    Seconds(1.5);
    auto* select = world.FindObjectOfType<ScreenSelect>();
    ASSERT_TRUE(select);
    for (int i = 0; i < 5; ++i) {  // the Desert Eagle is the carousel's sixth
        PressA(*select->btnNext);
        Seconds(0.5);
    }
    for (int ad = 0; ad < 2; ++ad) {  // its two rewarded ads, then chosen
        PressA(*select->btnSelect);
        Seconds(1.5);
    }
    PressA(*select->btnSelect);
    Seconds(2);
    PressHandler("ScreenInGame", "OnBtnDoneClick");
    Seconds(2);

    // The magazine in, then the slide pulled: A held on it while the stick pushes down.
    auto* clip = world.FindObjectOfType<GunClip>();
    ASSERT_TRUE(clip);
    PressA(*clip);
    Seconds(1);
    auto* slide = world.FindObjectOfType<GunReloadPart>();
    ASSERT_TRUE(slide);
    PointAt(slide->gameObject());
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Stick(0, -1);
    Seconds(0.5);
    pad.Stick(0, 0);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    Seconds(0.5);

    // The trigger against the safety: nothing. Then the safety off.
    int64_t from = world.time().unscaledTimeMicros;
    pad.Trigger(1);
    Seconds(0.3);
    pad.Trigger(0);
    Seconds(0.6);
    EXPECT_TRUE(Since("shot", from).empty()) << "fired with the safety on";
    auto* safety = world.FindObjectOfType<GunLock>();
    ASSERT_TRUE(safety);
    PressA(*safety);
    Seconds(0.5);

    // A light pull stops short of the trigger's threshold: nothing.
    from = world.time().unscaledTimeMicros;
    pad.Trigger(0.45f);
    Seconds(0.3);
    EXPECT_TRUE(Since("shot", from).empty()) << "a light pull fired";
    pad.Trigger(0.9f);
    Seconds(0.3);
    std::vector<Event> shots = Since("shot", from);
    ASSERT_EQ(shots.size(), 1u) << "the trigger fires once while held";
    EXPECT_EQ(shots[0]["gun"], "Desert");
    std::vector<Event> pulses = Since("haptic", from);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["t"], shots[0]["t"]) << "the rumble comes with the shot";
    EXPECT_EQ(pulses[0]["delivered"], true);
    // The .50 AE: the heavy motor full, the sharp one under it, and a long kick.
    EXPECT_EQ(pulses[0]["low"], 1.0);
    EXPECT_EQ(pulses[0]["high"], 0.65);
    EXPECT_EQ(pulses[0]["ms"], 140);

    // Let go and pulled again: the next round.
    pad.Trigger(0);
    Seconds(0.6);
    pad.Trigger(1);
    Seconds(0.3);
    EXPECT_EQ(Since("shot", from).size(), 2u);
    pad.Trigger(0);
    Frame();

    // Home, where the rating popup asks; B is the back key, which closes it (the one window of
    // the game that answers the back key).
    PressHandler("ScreenInGame", "OnBtnHomeClick");
    Seconds(0.5);
    from = world.time().unscaledTimeMicros;
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    Frame();
    pad.Button(SDL_CONTROLLER_BUTTON_B, false);
    Seconds(0.5);
    bool closed = false;
    for (const Event& e : Since("popup", from)) closed |= e["name"] == "RateUs" && e["shown"] == false;
    EXPECT_TRUE(closed) << "B did not close the rating popup";

    // The first push of the stick told the player what the controller does, once.
    int hints = 0;
    for (const Event& e : Since("toast", 0)) hints += e["text"] == ControllerHint::kText;
    EXPECT_EQ(hints, 1);
}

TEST_F(ControllerRealPath, BeltGunHeldOnTheTriggerRumblesUntilLetGoAndAFlickOfThePadFires) {
    ASSERT_FALSE(game.fakes.Apply(nlohmann::json::parse(R"({"rewardedReady": true, "adSeconds": 0.2})")));
    game.Launch();
    Seconds(11);
    ASSERT_TRUE(game.finger.Run(R"([{"load": "MachineGun"}, {"wait": 1.5}])"));
    auto* select = world.FindObjectOfType<McScreenSelect>();
    ASSERT_TRUE(select);
    for (int i = 0; i < 5; ++i) {  // the M240, a belt gun of one rewarded ad
        PressA(*select->btnNext);
        Seconds(0.3);
    }
    PressA(*select->btnSelect);
    Seconds(1.5);
    PressA(*select->btnSelect);
    Seconds(1);

    int64_t from = world.time().unscaledTimeMicros;
    pad.Trigger(1);
    Seconds(1);
    pad.Trigger(0);
    Frame();
    int64_t released = world.time().unscaledTimeMicros;
    Seconds(0.5);

    std::vector<Event> shots = Since("shot", from);
    ASSERT_GE(shots.size(), 11u) << "1 s at 0.08 s a round, the first at the pull";
    EXPECT_LE(shots.size(), 13u);
    EXPECT_EQ(shots[0]["gun"], "M240V");
    EXPECT_TRUE(Since("shot", released).empty()) << "the gun fires on after the trigger was let go";
    EXPECT_TRUE(Since("haptic", released).empty()) << "nothing holds the rumble after the last round";
    std::vector<Event> pulses = Since("haptic", from);
    ASSERT_EQ(pulses.size(), shots.size());
    for (size_t i = 0; i < pulses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pulses[i]["low"], 0.85);
        EXPECT_EQ(pulses[i]["ms"], 130) << "held until the next round is due, and a little more";
        if (i + 1 < pulses.size()) {
            double gap = pulses[i + 1]["t"].get<double>() - pulses[i]["t"].get<double>();
            EXPECT_LT(gap, 0.13) << "the rumble lapses between two rounds";
        }
    }

    // Tilt fire through the pad's gyro: a slow turn does nothing, a sharp flick fires a round.
    from = world.time().unscaledTimeMicros;
    pad.gyro = Vec3{0, 1.0f, 0};
    Seconds(0.5);
    EXPECT_TRUE(Since("shot", from).empty()) << "a slow turn of the pad fired";
    pad.gyro = Vec3{0, 8.0f, 0};
    Frame();
    pad.gyro = Vec3{};
    Seconds(0.3);
    EXPECT_EQ(Since("shot", from).size(), 1u) << "a flick of the pad fires once";
}

}  // namespace
}  // namespace brasslyn::testing
