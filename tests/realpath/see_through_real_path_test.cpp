// The see-through view as a player meets it: from the start-up scene with the shipped content, to
// the shooting view of one gun of each mechanism (a hammer pistol, the revolver, the derringer, a
// magazine and a belt machine gun), the view switched on by its button, the gun worked by touches;
// what the labels say follows the gun, each part is outlined, the labels stay on screen and apart.
// Through the binary: the switch is kept in the preferences across a restart and in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ui_system.h"
#include "game/screens/see_through_view.h"
#include "tests/realpath/real_game.h"
#include "tests/realpath/real_run.h"

namespace brasslyn::testing {
namespace {

using Reading = std::map<std::string, std::string>;

// Two boxes are apart when a gap on one axis separates them, whichever side it is on. Half a unit
// of overlap is forgiven, so rounding at touching edges passes: a box ending at x = 110 is apart
// from one starting at 109.6 (110 <= 110.1) but not from one starting at 109.4 (110 > 109.9).
bool Apart(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
           b.y + b.height <= a.y + 0.5f;
}

// Launches in its constructor, so a test starts straight with ToHandgun or ToMachineGun, then
// SwitchOn, and reads the view through Shown and Outlined between touches.
struct SeeThroughGame : RealGame {
    // Rewarded ads are filled and close after a moment, so locked guns can be unlocked.
    explicit SeeThroughGame(int width = 1280, int height = 720) : RealGame(width, height) {
        // The ads are set up before Launch, which expects the device's state to be in place
        // already.
        fakes.ads.script.ready[static_cast<size_t>(AdKind::Rewarded)] = true;
        // Must stay shorter than the waits after an unlocking tap (1.5 s for handguns, 1.2 s for
        // machine guns), or the next tap would come while the ad is still playing.
        fakes.ads.script.adSeconds = 0.3;
        Launch();
    }

    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded, and the printed script tells which steps were being played.
    void Play(const Json& steps) { ASSERT_TRUE(finger.Run(steps)) << steps.dump(); }
    void Play(const char* steps) { Play(Json::parse(steps)); }

    // To the handgun at `index` of the carousel, unlocked with `ads` rewarded ads, in its shooting view.
    void ToHandgun(int index, int ads) {
        Json steps = Json::parse(R"([{"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5}])");
        Append(steps, PickGun(index, ads));
        Play(steps);
    }
    // To the machine gun at `index` of the selection, unlocked with `ads` rewarded ads.
    void ToMachineGun(int index, int ads) {
        // The load has to wait for start-up to finish, since a load while start-up holds the menu
        // is refused.
        Json steps = Json::parse(R"([{"wait": 11}, {"load": "MachineGun"}, {"wait": 1.5}])");
        for (int i = 0; i < index; ++i)
            Append(steps, Json::parse(R"([{"tap": "McScreenSelect.btnNext"}, {"wait": 0.3}])"));
        // Each of these taps on the select button plays one ad, and the tap after the loop chooses
        // the gun. ToMachineGun(3, 2) therefore taps next three times and select three times.
        for (int i = 0; i < ads; ++i)
            Append(steps, Json::parse(R"([{"tap": "McScreenSelect.btnSelect"}, {"wait": 1.2}])"));
        Append(steps, Json::parse(R"([{"tap": "McScreenSelect.btnSelect"}, {"wait": 1}])"));
        Play(steps);
    }
    // The button is a toggle, so this must be called while the view is off; a second tap would
    // switch it off again.
    void SwitchOn() {
        Play(R"([{"tap": "SeeThroughView.OnBtnSeeThroughClick"}, {"wait": 0.2}])");
        ASSERT_NE(View(), nullptr);
        ASSERT_TRUE(View()->isOn());
    }

    // Looked up at every call. Null when the world holds no such view, which Shown and Outlined
    // answer with an empty result.
    SeeThroughView* View() { return world->FindObjectOfType<SeeThroughView>(); }

    // Each label as "name" -> "what it says", after checking how the labels lie on the screen.
    Reading Shown() {
        Reading out;
        SeeThroughView* view = View();
        EXPECT_NE(view, nullptr);
        if (!view) return out;
        UiSystem& ui = UiSystem::Of(*world);
        // Comes before the graphics and label boxes are read, so that they are measured on the
        // layout after the latest touches.
        ui.Rebuild();
        std::vector<UiSystem::VisibleGraphic> visible;
        ui.CollectVisible(visible);
        // Guards the overlap check below: with no interactive graphic collected, that loop would
        // compare nothing and pass.
        EXPECT_TRUE(std::any_of(visible.begin(), visible.end(), [](auto& g) { return g.interactive; }))
            << "the screen's controls, which the labels keep off";
        const float w = static_cast<float>(world->input().screenWidth());
        const float h = static_cast<float>(world->input().screenHeight());
        for (int i = 0; i < view->shownCount(); ++i) {
            const std::string& text = view->LabelText(i);
            // Only the first ": " splits the text, so "Magazine: in, 30 rounds" becomes "Magazine"
            // -> "in, 30 rounds".
            size_t colon = text.find(": ");
            EXPECT_NE(colon, std::string::npos) << text;
            // A text without a separator is kept whole as both name and value. Two labels of the
            // same name would collapse into one entry, which the tests that compare the map or its
            // size would notice.
            out[text.substr(0, colon)] = colon == std::string::npos ? text : text.substr(colon + 2);
            EXPECT_NE(view->LabelPart(i), nullptr) << text << " names no part";
            Rect r = view->LabelScreenRect(i);
            EXPECT_GT(r.width, 0) << text;
            // No slack here, unlike in Apart: a label may touch the screen's edge but not cross
            // it.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h)
                << text << " leaves the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            // Looking only at earlier labels compares each pair once.
            for (int j = 0; j < i; ++j)
                EXPECT_TRUE(Apart(r, view->LabelScreenRect(j)))
                    << text << " lies over " << view->LabelText(j);
            for (const UiSystem::VisibleGraphic& g : visible) {
                // Labels may cover plain pictures and texts; only graphics that take touches must
                // stay clear.
                if (g.interactive) {
                    EXPECT_TRUE(Apart(r, g.screen)) << text << " lies over " << g.graphic->gameObject().name;
                }
            }
        }
        return out;
    }
    // The labels whose part is outlined on the screen.
    std::set<std::string> Outlined() {
        std::set<std::string> out;
        SeeThroughView* view = View();
        if (!view) return out;
        UiSystem::Of(*world).Rebuild();
        for (int i = 0; i < view->shownCount(); ++i) {
            // A label without an outline is left out rather than failed, so a test can also check
            // that a part is not outlined, as the derringer's does.
            if (!view->LabelOutlined(i)) continue;
            Rect r = view->OutlineScreenRect(i);
            // An outline that is reported but has no area would be invisible, so it counts as a
            // failure.
            EXPECT_GT(r.width * r.height, 0) << view->LabelText(i);
            const std::string& text = view->LabelText(i);
            out.insert(text.substr(0, text.find(": ")));
        }
        return out;
    }
};

TEST(SeeThroughRealPath, AHammerPistolsLabelsFollowTheSafetySlideMagazineAndShots) {
    SeeThroughGame g;
    g.ToHandgun(2, 0);  // the Beretta 92
    ASSERT_FALSE(g.View()->isOn()) << "off until the player switches it on";
    EXPECT_EQ(g.View()->shownCount(), 0);
    g.SwitchOn();
    // Comparing the whole map also fails on an extra or a missing label, not just on a wrong text.
    EXPECT_EQ(g.Shown(), (Reading{{"Safety", "on"},
                                  {"Hammer", "cocked"},
                                  {"Chamber", "empty"},
                                  {"Slide", "forward"},
                                  {"Magazine", "out"}}));
    EXPECT_EQ(g.Outlined(), (std::set<std::string>{"Safety", "Hammer", "Chamber", "Slide", "Magazine"}));

    // Racking the slide after the magazine goes in leaves a round in the chamber and 15 in the
    // magazine.
    g.Play(LoadAndChamber());
    Reading r = g.Shown();
    EXPECT_EQ(r["Magazine"], "in, 15 rounds");
    EXPECT_EQ(r["Chamber"], "round");
    EXPECT_EQ(r["Slide"], "forward");
    // The safety starts on, so it has to come off before the trigger is pulled. The same tap puts
    // it back on further down.
    g.Play(R"([{"tap": "GunLock"}, {"wait": 0.5}])");
    EXPECT_EQ(g.Shown()["Safety"], "off");
    g.Play(R"([{"tap": "GunTrigger"}, {"wait": 0.6}])");
    r = g.Shown();
    // The shot used the chambered round and the slide fed the next one: 15 - 1 = 14 in the
    // magazine, the chamber full again and the hammer cocked.
    EXPECT_EQ(r["Magazine"], "in, 14 rounds");
    EXPECT_EQ(r["Chamber"], "round");
    EXPECT_EQ(r["Hammer"], "cocked");
    g.Play(R"([{"tap": "GunLock"}, {"wait": 0.5}])");
    EXPECT_EQ(g.Shown()["Safety"], "on");

    // Switched off: nothing drawn, nothing shown.
    g.Play(R"([{"tap": "SeeThroughView.OnBtnSeeThroughClick"}, {"wait": 0.2}])");
    EXPECT_FALSE(g.View()->isOn());
    EXPECT_EQ(g.View()->shownCount(), 0);
}

TEST(SeeThroughRealPath, EachRevolverChamberIsLabelledAsItIsLoadedAndFired) {
    SeeThroughGame g;
    g.ToHandgun(10, 2);  // the Ruger
    g.SwitchOn();
    Reading r = g.Shown();
    EXPECT_EQ(r["Cylinder"], "closed");
    // The "(next)" mark is part of the label's name, so the key itself changes as the cylinder
    // turns: here it is on chamber 1, after two shots on chamber 3.
    EXPECT_EQ(r["Chamber 1 (next)"], "empty");
    EXPECT_EQ(r["Chamber 6"], "empty");
    g.Play(R"([{"tap": "RugerLock"}, {"wait": 1.3}])");
    EXPECT_EQ(g.Shown()["Cylinder"], "swung out");
    // Loading happens with the cylinder swung out; the second RugerLock tap closes it before the
    // two trigger pulls.
    g.Play(R"([{"tap": "RugerLoadBullet"}, {"wait": 0.7}, {"tap": "RugerLock"}, {"wait": 0.4},
        {"tap": "GunTrigger"}, {"wait": 0.4}, {"tap": "GunTrigger"}, {"wait": 0.4}])");
    r = g.Shown();
    EXPECT_EQ(r["Cylinder"], "closed");
    EXPECT_EQ(r["Chamber 1"], "fired case");
    EXPECT_EQ(r["Chamber 2"], "fired case");
    EXPECT_EQ(r["Chamber 3 (next)"], "round");
    EXPECT_EQ(r["Chamber 6"], "round");
    // Reading an absent name with [] adds an empty entry, so a misnamed chamber above fails its
    // own check and is counted here too.
    EXPECT_EQ(r.size(), 8u) << "six chambers, the cylinder and the hammer";
    EXPECT_TRUE(g.Outlined().count("Cylinder"));
}

TEST(SeeThroughRealPath, EachDerringerBarrelIsLabelledAsItIsOpenedLoadedAndFired) {
    SeeThroughGame g;
    g.ToHandgun(4, 3);  // the Cobra derringer
    g.SwitchOn();
    Reading r = g.Shown();
    EXPECT_EQ(r["Barrel 1"], "empty");
    EXPECT_EQ(r["Barrel 2"], "empty");
    EXPECT_EQ(r["Barrel latch"], "shut");
    EXPECT_EQ(r["Hammer block"], "on");
    g.Play(R"([{"tap": "CobraLockPipe"}, {"wait": 0.5}])");
    EXPECT_EQ(g.Shown()["Barrel latch"], "open");
    // The order matters: swing the barrels open, push in one cartridge, swing them back, shut the
    // latch, then take the hammer block off and cock the hammer. One cartridge is loaded, so only
    // barrel 1 reads "round" afterwards.
    g.Play(R"([{"drag": "CobraPipe", "by": [200, 0], "seconds": 0.1}, {"wait": 1.2},
        {"drag": "CobraBullet", "by": [150, 0], "seconds": 0.1}, {"wait": 0.3},
        {"drag": "CobraPipe", "by": [-200, 0], "seconds": 0.1}, {"wait": 1.2},
        {"tap": "CobraLockPipe"}, {"wait": 0.5}, {"tap": "CobraLockHammer"}, {"tap": "CobraHammer"}, {"wait": 0.3}])");
    r = g.Shown();
    EXPECT_EQ(r["Barrel 1"], "round");
    EXPECT_EQ(r["Barrel 2"], "empty");
    EXPECT_EQ(r["Hammer block"], "off");
    EXPECT_EQ(r["Hammer"], "cocked");
    g.Play(R"([{"tap": "GunTrigger"}, {"wait": 0.4}])");
    r = g.Shown();
    EXPECT_EQ(r["Barrel 1"], "fired case");
    EXPECT_EQ(r["Hammer"], "down");
    std::set<std::string> outlined = g.Outlined();
    EXPECT_TRUE(outlined.count("Barrel latch") && outlined.count("Hammer"));
    // A round inside the shut barrels is not drawn: its label names the cartridge, not outlined.
    EXPECT_FALSE(outlined.count("Barrel 1"));
}

TEST(SeeThroughRealPath, AMagazineMachineGunsLabelsFollowItsFireAndReload) {
    SeeThroughGame g;
    g.ToMachineGun(0, 0);  // the AK-47
    g.SwitchOn();
    Reading r = g.Shown();
    EXPECT_EQ(r["Magazine"], "in, 30 rounds");
    EXPECT_EQ(r["Chamber"], "round");
    EXPECT_EQ(r["Bolt"], "forward");
    EXPECT_TRUE(g.Outlined().count("Magazine"));
    // Four seconds of held fire is enough to empty the magazine and the chamber, after which the
    // bolt stays back.
    g.Play(
        R"([{"press": "McInGameShoot.btnShoot"}, {"wait": 4}, {"release": "McInGameShoot.btnShoot"}, {"wait": 0.3}])");
    r = g.Shown();
    EXPECT_EQ(r["Magazine"], "in, 0 rounds");
    EXPECT_EQ(r["Chamber"], "empty");
    EXPECT_EQ(r["Bolt"], "locked back");
    g.Play(R"([{"tap": "McInGameShoot.OnBtnReloadClick"}, {"wait": 3}])");
    EXPECT_EQ(g.Shown()["Magazine"], "in, 30 rounds");
}

TEST(SeeThroughRealPath, ABeltMachineGunsLabelsFollowItsTopCoverAndBelt) {
    SeeThroughGame g;
    g.ToMachineGun(3, 2);  // the FN MAG
    g.SwitchOn();
    Reading r = g.Shown();
    EXPECT_EQ(r["Top cover"], "closed");
    EXPECT_EQ(r["Belt"], "fed, 100 rounds");
    g.Play(
        R"([{"press": "McInGameShoot.btnShoot"}, {"wait": 0.5}, {"release": "McInGameShoot.btnShoot"}, {"wait": 0.3},
        {"tap": "TopClip"}, {"wait": 0.4}])");
    r = g.Shown();
    EXPECT_EQ(r["Top cover"], "open");
    // Starts at -1 so that a text that does not scan also fails the lower bound below.
    int left = -1;
    EXPECT_EQ(std::sscanf(r["Belt"].c_str(), "fed, %d rounds", &left), 1) << r["Belt"];
    // The half-second burst is not pinned to an exact count: 81 to 99 rounds left shows that some
    // were fired and the belt is far from used up.
    EXPECT_GT(left, 80) << r["Belt"];
    EXPECT_LT(left, 100) << r["Belt"];
    EXPECT_TRUE(g.Outlined().count("Top cover"));
}

// The labels of the most crowded guns of both modes stay on screen, apart and off the controls at
// other window sizes too (4:3, 21:9 and a phone held upright).
TEST(SeeThroughRealPath, CrowdedLabelsFitOtherWindowSizes) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{2560, 1080}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // A new game for each size and gun, because the size is set when the game is built, before
        // it launches.
        SeeThroughGame revolver(w, h);
        revolver.ToHandgun(10, 2);
        revolver.SwitchOn();
        revolver.Play(R"([{"tap": "RugerLock"}, {"wait": 1.3}, {"tap": "RugerLoadBullet"}, {"wait": 0.7}])");
        // Shown itself checks the placing; the count makes sure no label was dropped to make the
        // rest fit.
        EXPECT_EQ(revolver.Shown().size(), 8u);
        SeeThroughGame belt(w, h);
        belt.ToMachineGun(3, 2);
        belt.SwitchOn();
        belt.Play(R"([{"tap": "TopClip"}, {"wait": 0.4}])");
        EXPECT_EQ(belt.Shown().size(), 4u);
    }
}

TEST(SeeThroughRealPath, TheSwitchIsKeptAcrossARestartAndInBothModes) {
    TempDir dir("see-through-restart");
    // Both runs share this data folder, which is what carries the switch over. RunGame would give
    // each run a fresh one.
    auto data = dir.path() / "data";
    auto run = [&](const std::string& name, const Json& steps) {
        auto script = dir.path() / (name + ".json");
        auto state = dir.path() / (name + "-state.json");
        auto trace = dir.path() / (name + ".jsonl");
        WriteText(script, steps.dump());
        RunResult r =
            RunBrasslyn("--headless --script '" + script.string() + "' --trace '" + trace.string() +
                        "' --state-out '" + state.string() + "' --data-dir '" + data.string() + "'");
        // EXPECT rather than ASSERT, since an ASSERT cannot return from a lambda that yields a
        // value.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(state);
        // Parsing without exceptions turns a missing or broken state file into a discarded value,
        // which the is_object checks below reject.
        return Json::parse(in, nullptr, false);
    };
    Json first = ToHandgunSelection();
    Append(first, PickGun(2, 0));
    Append(first, Json::parse(R"([{"tap": "SeeThroughView.OnBtnSeeThroughClick"}, {"wait": 0.3}])"));
    Json state = run("first", first);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["prefs"][SeeThroughView::kPrefKey], 1);
    EXPECT_EQ(state["seeThrough"]["on"], true);
    ASSERT_EQ(state["seeThrough"]["labels"].size(), 5u);
    // The part's name is taken from the state itself, so this pins the text, the outline and the
    // set of keys, but not what the part is called.
    EXPECT_EQ(state["seeThrough"]["labels"][0], Json({{"text", "Safety: on"},
                                                      {"part", state["seeThrough"]["labels"][0]["part"]},
                                                      {"outlined", true}}));

    // Launched again: the view is on without a touch, in the machine-gun mode too.
    Json second = Json::parse(R"([{"wait": 11}, {"load": "MachineGun"}, {"wait": 1.5},
        {"tap": "McScreenSelect.btnSelect"}, {"wait": 1}])");
    // This script sets no preference and never taps the see-through button, so the view can only
    // be on from what the first run stored.
    state = run("second", second);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["seeThrough"]["on"], true);
    std::vector<std::string> texts;
    for (const Json& label : state["seeThrough"]["labels"]) texts.push_back(label["text"]);
    // Searched for by text, so the check does not depend on the order of the labels.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Magazine: in, 30 rounds"), texts.end())
        << Json(texts).dump();
}

}  // namespace
}  // namespace brasslyn::testing
