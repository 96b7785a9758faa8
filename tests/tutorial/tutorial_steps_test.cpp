// The tutorial screen of the real prefab in the handgun screens' test layout, driven by touches one
// fixed frame at a time: the swipe's threshold, presses while a step is changing and after the
// last one, the timing of the hand-over, and steps that could never finish.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/motion/tween.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/comfort_settings.h"
#include "game/screens/screen_select.h"
#include "game/screens/screen_tutorial.h"
#include "game/ui/screen_base.h"
#include "tests/screens/menus_fixture.h"

namespace brasslyn::testing {
namespace {

enum Step {
    kSelectSlide,
    kSlideColor,
    kSelectFrame,
    kFrameColor,
    kStart,
    kMagazine,
    kRack,
    kSafety,
    kTrigger
};

struct TutorialScene : MenusWorld {
    // The menus' handgun layout with the new-mode popup added, on a fresh profile: the scene opens
    // on the tutorial.
    TutorialScene() {
        std::ifstream in(std::string(BRASSLYN_TEST_FIXTURES) + "/menus/handgun_screens.json");
        nlohmann::json layout = nlohmann::json::parse(in);
        for (auto& o : layout["objects"]) {
            if (o["name"] == "Canvas")
                o["children"].push_back(
                    {{"prefab", "screens/PopupNewModeUnlock"}, {"name", "PopupNewModeUnlock"}});
            if (o["name"] == "UIManager")
                o["components"][0]["fields"]["arrPopups"].push_back(
                    "Canvas/PopupNewModeUnlock#PopupNewModeUnlock");
        }
        auto file = dir.path() / "handgun_screens.json";
        std::ofstream(file) << layout.dump();
        LoadLayout(2, "HandGun", file.string());
        if (AudioManager* audio = AudioManager::Instance(*world)) audio->OnInit();  // as start-up does
        tutorial = ui().GetScreen<ScreenTutorial>();
    }
    TempDir dir{"tutorial-steps"};
    // Does the steps before `step` as a player would.
    void AdvanceTo(int step) {
        while (tutorial->index < step) {
            int before = tutorial->index;
            switch (before) {
                case kSelectSlide:
                    Tap(tutorial->btnSelectReloadPart);
                    break;
                case kSlideColor:
                    Tap(tutorial->btnSelectReloadPartColor);
                    break;
                case kSelectFrame:
                    Tap(tutorial->btnSelectBody);
                    break;
                case kFrameColor:
                    Tap(tutorial->btnSelectBodyColor);
                    break;
                case kStart:
                    Tap(tutorial->btnStart);
                    break;
                case kMagazine:
                    Tap(tutorial->btnReload);
                    break;
                case kRack:
                    SwipeDown(tutorial->btnReloadTrigger->maxOffset + 40);
                    break;
                case kSafety:
                    Tap(tutorial->btnSafe);
                    break;
                default:
                    FAIL() << "no way past step " << before;
            }
            Seconds(1.5);
            ASSERT_EQ(tutorial->index, before + 1) << "stuck at step " << before;
        }
    }
    // A finger put down on the slide's swipe area and lifted `pixels` lower.
    void SwipeDown(float pixels) {
        auto at = LocateOnScreen(*world, tutorial->btnReloadTrigger->gameObject());
        ASSERT_TRUE(at);
        world->input().QueuePointerDown(*at);
        world->StepFixed();
        Vec2 end = *at - Vec2{0, pixels};
        world->input().QueuePointerMove(end);
        world->StepFixed();
        world->input().QueuePointerUp(end);
        world->StepFixed();
    }
    int Sounds(const std::string& clip) { return CountTrace("sound", "name", clip); }
    int Shots() { return static_cast<int>(world->trace().CapturedOf("tutorial").size()) - Hints(); }
    int Hints() {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("tutorial")) n += e.contains("hint");
        return n;
    }
    int TutorialErrors() {
        int n = 0;
        for (auto& e : world->trace().CapturedOf("log"))
            n += e["level"] == "error" && e["message"].get<std::string>().starts_with("Tutorial step");
        return n;
    }
    ScreenTutorial* tutorial = nullptr;
};

TEST(TutorialSteps, TheSlideRacksOnlyForASwipeDownLongerThanMaxOffset) {
    TutorialScene s;
    ASSERT_TRUE(s.tutorial->isShowing);
    s.AdvanceTo(kRack);
    float max = s.tutorial->btnReloadTrigger->maxOffset;
    struct Case {
        float down;
        bool racks;
    } cases[] = {{max, false}, {-(max + 40), false}, {max / 2, false}, {max + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        s.SwipeDown(c.down);
        s.Seconds(1.2);
        EXPECT_EQ(s.tutorial->index, c.racks ? kSafety : kRack);
        EXPECT_EQ(s.Sounds("sounds/handgun/Cz75_lock"), c.racks ? 1 : 0);
    }
}

TEST(TutorialSteps, PressesDuringAStepChangeAndAfterTheLastStepAreIgnored) {
    TutorialScene s;
    s.AdvanceTo(kMagazine);
    // The magazine is still sliding in when it is tapped again, twice.
    s.Tap(s.tutorial->btnReload);
    s.Seconds(0.2);
    s.Tap(s.tutorial->btnReload);
    s.Seconds(0.5);
    s.Tap(s.tutorial->btnReload);
    s.Seconds(3);
    EXPECT_EQ(s.tutorial->index, kRack) << "one step, not three";
    EXPECT_EQ(s.Sounds("sounds/handgun/Cz75_reload_in"), 1);

    s.AdvanceTo(kTrigger);
    s.Tap(s.tutorial->btnTrigger);
    // Whatever reaches the controls now, nothing more happens: no second shot, no step.
    s.tutorial->btnTrigger->onClick.Invoke();
    s.tutorial->btnReloadTrigger->onClick.Invoke();
    s.tutorial->btnStart->onClick.Invoke();
    s.Seconds(0.1);
    s.tutorial->btnTrigger->onClick.Invoke();
    s.Seconds(2);
    EXPECT_EQ(s.Shots(), 1);
    EXPECT_EQ(s.Sounds("sounds/handgun/Cz75_shot"), 1);
    EXPECT_EQ(s.tutorial->index, kTrigger + 1);
}

TEST(TutorialSteps, TheShotFollowsTheLastStepAndTheSelectionFollowsTheRecoil) {
    TutorialScene s;
    s.AdvanceTo(kTrigger);
    EXPECT_FALSE(s.profile().IsUnlockMachineMode());
    s.Tap(s.tutorial->btnTrigger);  // the trigger calls back at once, in the release frame
    double pressed = s.world->time().unscaledTime();
    double frame = 1.0 / 60;
    s.Seconds(2);

    double shot = -1, selection = -1, popup = -1;
    for (auto& e : s.world->trace().CapturedOf("tutorial"))
        if (e.contains("shot")) shot = e["rt"];
    for (auto& e : s.world->trace().CapturedOf("screen"))
        if (e["name"] == "ScreenSelect" && e["shown"] == true) selection = e["rt"];
    for (auto& e : s.world->trace().CapturedOf("popup"))
        if (e["name"] == "PopupNewModeUnlock" && e["shown"] == true) popup = e["rt"];
    ASSERT_GT(shot, 0);
    EXPECT_NEAR(shot - pressed, ScreenTutorial::kShotDelay, 1.5 * frame);
    EXPECT_NEAR(selection - shot, 2 * s.tutorial->hitchTime + ScreenTutorial::kHandOverDelay, 2.5 * frame);
    EXPECT_EQ(popup, selection);
    EXPECT_FALSE(s.tutorial->isShowing);
    EXPECT_TRUE(s.profile().IsUnlockMachineMode());
    // The gun is back at rest after the recoil.
    EXPECT_EQ(s.tutorial->gunBody->anchoredPosition().x, s.tutorial->cachdeBodyPos.x);
    EXPECT_NEAR(s.tutorial->gunBody->transform().localRotation().AngleZ(), 0, 1e-3);
}

// The largest push back and turn of the gun during the final shot's recoil.
struct Kick {
    float push = 0, turn = 0;
};
Kick FinalShotKick(bool reducedMotion) {
    TutorialScene s;
    ComfortSettings::Of(*s.world).SetReducedMotion(reducedMotion);
    s.AdvanceTo(kTrigger);
    s.Tap(s.tutorial->btnTrigger);
    Kick most;
    for (int i = 0; i < 90; ++i) {
        s.Frames(1);
        RectTransform& body = *s.tutorial->gunBody;
        float turn = body.transform().localEulerAngles().z;
        if (turn > 180) turn -= 360;
        most.push = std::max(most.push, std::fabs(body.anchoredPosition().x - s.tutorial->cachdeBodyPos.x));
        most.turn = std::max(most.turn, std::fabs(turn));
    }
    return most;
}

TEST(TutorialSteps, ReducedMotionShrinksTheFinalShotsRecoil) {
    Kick normal = FinalShotKick(false), reduced = FinalShotKick(true);
    ASSERT_GT(normal.push, 1.0f);
    ASSERT_GT(normal.turn, 1.0f);
    EXPECT_NEAR(reduced.push, normal.push * ComfortSettings::kReducedMotionScale, 0.05f * normal.push);
    EXPECT_NEAR(reduced.turn, normal.turn * ComfortSettings::kReducedMotionScale, 0.05f * normal.turn);
}

TEST(TutorialSteps, AStepThatCouldNeverFinishMovesOnWithAnError) {
    // The slide-colour step, given pieces that cannot recolour: the base kind and the trigger.
    for (bool baseKind : {true, false}) {
        SCOPED_TRACE(baseKind);
        TutorialScene s;
        s.AdvanceTo(kSlideColor);
        GunPart& step = s.tutorial->listSteps[kSlideColor];
        if (baseKind)
            step.part = step.part->gameObject().AddComponent<GunTutorialPart>();
        else
            step.part = s.tutorial->btnTrigger->gameObject().GetComponent<GunTutorialTrigger>();
        s.Tap(s.tutorial->btnSelectReloadPartColor);
        EXPECT_EQ(s.tutorial->index, kSelectFrame);
        EXPECT_EQ(s.TutorialErrors(), 1);
        s.AdvanceTo(kStart);  // and the tutorial goes on as before
    }

    // A piece whose animation is stopped never calls back: after a while the step is given up.
    TutorialScene s;
    s.AdvanceTo(kSafety);
    s.Tap(s.tutorial->btnSafe);
    Tween::Kill(s.tutorial->btnSafe->transform());
    s.Seconds(ScreenTutorial::kStepTimeout - 0.5);
    EXPECT_EQ(s.tutorial->index, kSafety);
    s.Seconds(1);
    EXPECT_EQ(s.tutorial->index, kTrigger);
    EXPECT_EQ(s.TutorialErrors(), 1);
}

}  // namespace
}  // namespace brasslyn::testing
