// Each special handgun through the real binary and scenes as a player meets it: the loading bar,
// the menu, the tutorial placeholder, the selection (three rewarded ads unlock the gun), the
// customising view and the shooting view; then it is loaded by touches, fired, dry-fired,
// reloaded and fired again, and the trace shows the shots, the gun's own sounds and the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/script_run.h"

namespace brasslyn {
namespace {

using nlohmann::json;

// One row drives one run: the test joins Prefix(carouselIndex), steps() and a closing wait into a
// script, plays it, and compares the trace and the saved state with the remaining fields.
struct GunPath {
    const char* gun;
    // Taps on the next button needed to reach the gun from where the selection opens; 0 means it
    // is already in front.
    int carouselIndex;
    // The text must end in a comma, because the test appends the last wait and the closing bracket
    // straight after it.
    std::string (*steps)();  // the touches in the shooting view, as a JSON array's items
    // An exact count, in which trigger taps on an empty gun do not figure.
    int shots;
    std::vector<const char*> ownSounds;  // each heard at least once
    // Other values may come in between, but a repeated value needs its own event: the revolver's
    // 0, 0 asks for two counter updates showing zero.
    std::vector<int> counter;            // the HUD counter's values, in order (a subsequence)
    int casings;
    std::vector<const char*> parts;  // gunElementList, in order
};

// Returns the start of a JSON array, still open and ending in a comma, so a caller has to add at
// least one more item and the bracket. Both tests here begin with it.
std::string Prefix(int carouselIndex) {
    // A returning player: the tutorial is done, so the handgun mode opens on the selection.
    std::string s = R"([{"pref": {"Full_Tutorial": 1}},
        {"platform": {"rewardedReady": true, "interstitialReady": true, "adSeconds": 0.1}},
        {"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5},)";
    for (int i = 0; i < carouselIndex; ++i) s += R"({"tap": "ScreenSelect.btnNext"},)";
    // With three ads needed to unlock the gun, three of these taps each play one and the fourth
    // takes the gun. The waits of 1.5 s leave ample room for an ad set to last 0.1 s.
    s += R"({"wait": 0.5},
        {"tap": "ScreenSelect.btnSelect"}, {"wait": 1.5}, {"tap": "ScreenSelect.btnSelect"}, {"wait": 1.5},
        {"tap": "ScreenSelect.btnSelect"}, {"wait": 1.5}, {"tap": "ScreenSelect.btnSelect"}, {"wait": 2},
        {"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2},)";
    return s;
}

// For guns whose trigger is a GunTrigger; the Astra has an AstraTrigger and so brings its own fire
// step.
const char* kFire = R"({"tap": "GunTrigger"}, {"wait": 0.4},)";
// The shot that empties the gun opens the reload panel over the gun; the player closes it.
const char* kClosePanel = R"({"tap": "InGameShoot.OnCloseReload"}, {"wait": 1.0},)";

// Nothing is put between the copies, so the step must carry its own trailing comma. An n of 0
// gives an empty string.
std::string Repeat(const char* step, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += step;
    return s;
}

// Eight trigger taps give seven shots: six empty the gun, the seventh tap falls on a fired case,
// and the eighth fires after the reload. The reload has to drag the old cases out before it loads
// again.
std::string RevolverSteps() {
    return std::string(R"({"tap": "RugerLock"}, {"wait": 1.3}, {"tap": "RugerLoadBullet"}, {"wait": 0.7},
        {"tap": "RugerLock"}, {"wait": 0.4},)") +
           Repeat(kFire, 6) + kClosePanel + kFire +  // six shots, then a fired case under the hammer
           R"({"tap": "RugerLock"}, {"wait": 1.3},
        {"drag": "RugerRemoveBullet", "by": [0, -800], "seconds": 0.8}, {"wait": 1.6},
        {"tap": "RugerLoadBullet"}, {"wait": 0.7}, {"tap": "RugerLock"}, {"wait": 0.4},)" +
           kFire;
}

// Two shots, an empty click, then a reload and a third shot. The bullets go in one at a time,
// which is why the expected counter climbs 1, 2 before it falls 1, 0.
std::string DerringerSteps() {
    const char* open = R"({"tap": "CobraLockPipe"}, {"wait": 0.5},
        {"drag": "CobraPipe", "by": [200, 0], "seconds": 0.1}, {"wait": 1.2},)";
    // Both bullets are of the same class, so the second is picked by its index. The drag of -200
    // swings the pipe back by what the opening drag of 200 moved it.
    const char* load = R"({"drag": "CobraBullet", "by": [150, 0], "seconds": 0.1}, {"wait": 0.3},
        {"drag": {"class": "CobraBullet", "index": 1}, "by": [150, 0], "seconds": 0.1}, {"wait": 0.3},
        {"drag": "CobraPipe", "by": [-200, 0], "seconds": 0.1}, {"wait": 1.2},
        {"tap": "CobraLockPipe"}, {"wait": 0.5},)";
    // Goes before each trigger tap except the first, which follows a tap on the hammer lock and a
    // single one on the hammer.
    const char* cockAgain =
        R"({"tap": "CobraHammer"}, {"wait": 0.3}, {"tap": "CobraHammer"}, {"wait": 0.3},)";
    return std::string(open) + load +
           R"({"tap": "CobraLockHammer"}, {"tap": "CobraHammer"}, {"wait": 0.3},)" + kFire + cockAgain +
           kFire + kClosePanel + cockAgain + kFire +  // two shots, then the empty click
           open + R"({"drag": "CobraKey", "by": [-150, 0], "seconds": 0.1}, {"wait": 0.6},)" + load +
           cockAgain + kFire;
}

// The first trigger tap comes before any loading and must not count as a shot: three taps, two
// shots. One load is one shot, so the reload panel already has to be closed after the first.
std::string AstonSteps() {
    const char* load = R"({"tap": "AstonBullet"}, {"wait": 1.2}, {"tap": "AstonHammer"}, {"wait": 0.3},
        {"tap": "AstonNote"}, {"wait": 0.7},)";
    return std::string(kFire) + load + kFire + kClosePanel + R"({"wait": 0.5},)" + load + kFire;
}

// Twelve trigger taps give eleven shots: one on the empty gun, ten from the first clip and one
// from the second. Casings are expected to be eleven as well, so pulling the reload part must not
// add one.
std::string AstraSteps() {
    const char* fire = R"({"tap": "AstraTrigger"}, {"wait": 0.4},)";
    const char* rack = R"({"drag": "AstraReloadPart", "by": [0, -300], "seconds": 0.3}, {"wait": 0.5},)";
    return std::string(fire) + R"({"tap": "AstraBullet"}, {"wait": 2.2},)" + rack + Repeat(fire, 10) +
           kClosePanel + R"({"wait": 0.5}, {"tap": "AstraBullet"}, {"wait": 2.2},)" + rack + rack + fire;
}

// `want` appears in `have` in order, not necessarily next to each other.
bool Subsequence(const std::vector<int>& have, const std::vector<int>& want) {
    // Index of the next wanted value, and so also the number found so far. For have {1, 0, 1} and
    // want {1, 1} it goes 1, 1, 2 and the answer is true; want {0, 0} stops at 1 and is false. An
    // empty want is true.
    size_t i = 0;
    for (int v : have)
        if (i < want.size() && v == want[i]) ++i;
    return i == want.size();
}

class SpecialHandgunPath : public ::testing::TestWithParam<GunPath> {};

TEST_P(SpecialHandgunPath, IsUnlockedLoadedFiredDryFiredAndReloadedByTouches) {
    const GunPath& c = GetParam();
    // Script, trace, state and saved data share a directory named after the gun, which keeps the
    // four runs apart.
    testing::TempDir dir(std::string("special-") + c.gun);
    std::string steps = Prefix(c.carouselIndex) + c.steps() + R"({"wait": 3}])";
    // A comma lost between the joined fragments shows up here, with the whole script printed, and
    // not as a puzzling failure of the run.
    ASSERT_TRUE(json::accept(steps)) << steps;
    auto script = dir.path() / "path.json";
    // The unnamed stream is destroyed at the end of this statement, which writes the file out and
    // closes it before the game reads it.
    std::ofstream(script) << steps;
    auto trace = dir.path() / "trace.jsonl";
    auto stateFile = dir.path() / "state.json";
    testing::RunResult r = testing::RunBrasslyn("--headless --script '" + script.string() + "' --trace '" +
                                                trace.string() + "' --state-out '" + stateFile.string() +
                                                "' --data-dir '" + (dir.path() / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::vector<json> events = testing::ReadTrace(trace);
    int shots = 0, casings = 0;
    std::vector<int> counter;
    std::vector<std::string> gunSounds;
    // Fields other than "ev" are read only once the kind of event is known, since indexing a const
    // json object needs the key to be there.
    for (const json& e : events) {
        if (e["ev"] == "shot") {
            ++shots;
            EXPECT_EQ(e["gun"], c.gun);
        }
        if (e["ev"] == "casing") ++casings;
        if (e["ev"] == "hud") counter.push_back(e["bullets"]);
        if (e["ev"] == "sound") {
            std::string name = e["name"];
            // Keeps what follows the folder, whose name is 15 characters long:
            // "sounds/handgun/Aston_Dated_cap" becomes "Aston_Dated_cap". Sounds from elsewhere
            // are not looked at.
            if (name.rfind("sounds/handgun/", 0) == 0) gunSounds.push_back(name.substr(15));
        }
        if (e["ev"] == "log") {
            EXPECT_EQ(e["message"].get<std::string>().find("Missing"), std::string::npos) << e.dump();
        }
    }
    EXPECT_EQ(shots, c.shots);
    EXPECT_EQ(casings, c.casings);
    EXPECT_TRUE(Subsequence(counter, c.counter)) << json(counter).dump();
    // A handgun sound that does not begin with this gun's name fails the test, even one meant to
    // be shared between guns.
    for (const std::string& name : gunSounds)
        EXPECT_EQ(name.rfind(c.gun, 0), 0u) << name << " is another gun's sound";
    for (const char* own : c.ownSounds)
        EXPECT_NE(std::find(gunSounds.begin(), gunSounds.end(), std::string(c.gun) + "_" + own),
                  gunSounds.end())
            << own << " never heard";

    std::ifstream in(stateFile);
    // With exceptions turned off, an absent or broken file gives a discarded value, which the next
    // check reports as not being an object.
    json state = json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["gun"]["gunType"], c.gun);
    std::vector<std::string> parts = state["gun"]["gunElementList"];
    // The expected names are turned into strings so that text is compared and not pointers. Order
    // and repeats count: the derringer lists its bullet twice.
    EXPECT_EQ(parts, std::vector<std::string>(c.parts.begin(), c.parts.end()));
}

// The lambda at the end names each case after its gun, so a gun's name has to be unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    FourGuns, SpecialHandgunPath,
    ::testing::Values(GunPath{"RugerGs32N",
                              10,
                              RevolverSteps,
                              7,
                              {"lock", "load", "shot", "unload"},
                              {6, 5, 4, 3, 2, 1, 0, 0, 6, 5},
                              0,
                              {"RugerLock", "RugerReload", "RugerLoadBullet", "RugerRemoveBullet",
                               "RugerChangeBullet", "GunBackTrigger", "GunTrigger", "GunEffect"}},
                      GunPath{"Derringer_Cobra",
                              4,
                              DerringerSteps,
                              3,
                              {"latch", "open", "close", "load", "unload", "lock", "cock", "shot", "empty"},
                              {1, 2, 1, 0, 1, 2, 1},
                              0,
                              {"CobraLockPipe", "CobraPipe", "CobraBullet", "CobraBullet", "CobraKey",
                               "CobraLockHammer", "CobraHammer", "GunTrigger", "GunEffect"}},
                      GunPath{"Aston_Dated",
                              1,
                              AstonSteps,
                              2,
                              {"snap", "load", "cock", "cap", "shot"},
                              {1, 0, 1, 0},
                              0,
                              {"AstonBullet", "AstonHammer", "AstonNote", "GunTrigger", "GunEffect"}},
                      GunPath{
                          "Astra_900_gold",
                          0,
                          AstraSteps,
                          11,
                          {"empty", "clip", "reload_out", "reload_in", "shot"},
                          {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 9},
                          11,
                          {"AstraHammer", "AstraReloadPart", "AstraBullet", "AstraTrigger", "GunEffect"}}),
    [](const ::testing::TestParamInfo<GunPath>& info) { return std::string(info.param.gun); });

}  // namespace
}  // namespace brasslyn

namespace brasslyn {
namespace {

// The revolver and the derringer fire through controllers of their own: their shots end a timed
// challenge attempt as the standard guns' do (a first pass below the limit is a new best).
TEST(SpecialHandgunChallenge, ARevolverShotInsideTheLimitEndsTheAttemptAsANewBest) {
    testing::TempDir dir("special-challenge");
    // The revolver is loaded before the attempt starts, and its second lock tap comes after the
    // start, so only that tap and the shot fall inside the timed part.
    std::string steps = Prefix(10) + R"(
        {"tap": "RugerLock"}, {"wait": 1.3}, {"tap": "RugerLoadBullet"}, {"wait": 0.7},
        {"tap": "ChallengeMode.challengeCompleteTgl"}, {"wait": 1.0},
        {"tap": "ChallengeMode.startChallengeBtn"}, {"wait": 0.8},
        {"tap": "RugerLock"}, {"wait": 0.4}, {"tap": "GunTrigger"}, {"wait": 2}])";
    auto script = dir.path() / "path.json";
    std::ofstream(script) << steps;
    auto trace = dir.path() / "trace.jsonl";
    testing::RunResult r =
        testing::RunBrasslyn("--headless --script '" + script.string() + "' --trace '" + trace.string() +
                             "' --data-dir '" + (dir.path() / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool shot = false, newBest = false;
    for (const json& e : testing::ReadTrace(trace)) {
        if (e["ev"] == "shot") shot = true;
        // The popup counts only if a shot has already been seen, so one shown before the shot
        // leaves this false.
        if (e["ev"] == "popup" && e["name"] == "PopupNewBest" && e["shown"] == true) newBest = shot;
    }
    EXPECT_TRUE(shot);
    EXPECT_TRUE(newBest) << "the shot stopped the clock";
}

}  // namespace
}  // namespace brasslyn
