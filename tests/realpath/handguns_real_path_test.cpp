// Every handgun a player can unlock, through the path a player takes: start-up, menu, the handgun
// scene, the selection (unlocking with rewarded ads where the gun is locked), the customising view,
// done; then load, chamber and fire. The trace must show the whole shot (sound, haptic pulse, screen
// flash, torch on and off, the HUD count, a casing in flight and its drop sound), no shot while the
// safety is on, and a casing that finishes its fall after the player has gone home and taken the
// gun again (which replaces the gun the casing left).
#include <gtest/gtest.h>

#include "tests/realpath/real_run.h"

namespace brasslyn::testing {
namespace {

struct GunCase {
    const char* gun;     // the catalogue's gunType
    const char* safety;  // the class of its safety part, or "" for a gun without one
};

const GunCase kUnlockableHandguns[] = {
    {"Beretta92", "GunLock"}, {"Cz75", "GunLock"},  {"Desert", "GunLock"}, {"Ez9", ""},
    {"Glock", "GlockLock"},   {"M1991", "GunLock"}, {"MP8", ""},           {"SteachkinAPS", "GunLock"},
};

class HandgunRealPath : public ::testing::TestWithParam<GunCase> {};

double Time(const Json& e) {
    return e["t"].get<double>();
}

TEST_P(HandgunRealPath, LoadsChambersAndFiresWithEveryEffect) {
    const GunCase& c = GetParam();
    Json catalogue = ReadShippedJson("data/guns/GunAsset.json");
    ASSERT_TRUE(catalogue.is_object());
    const Json& list = catalogue["fields"]["dataList"];
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]["gunType"] == c.gun) index = static_cast<int>(i);
    ASSERT_GE(index, 0) << c.gun << " is not in the catalogue";
    const Json& record = list[static_cast<size_t>(index)];
    const int ads = record["numberAds"].get<int>();
    const int magazine = record["gunConfig"]["maxBullet"].get<int>();
    const std::string shotSound = record["gunSound"]["shootClip"];

    Json steps = ToHandgunSelection();
    Append(steps, PickGun(index, ads));
    Append(steps, LoadAndChamber());
    if (*c.safety) {
        Append(steps, Phase("safety on"));
        Append(steps, Json::parse(R"([{"tap": "GunTrigger"}, {"wait": 0.6}])"));
        Append(steps, Json::array({Json{{"tap", c.safety}}, Json{{"wait", 0.5}}}));
    }
    Append(steps, Phase("fire"));
    Append(steps, Json::parse(R"([{"tap": "GunTrigger"}, {"wait": 0.3}])"));
    Append(steps, Phase("home"));
    // Home while the case is in the air, past the rating popup, and the same gun again: the gun the
    // case left is hidden, then replaced.
    Append(steps, Json::parse(R"([
        {"tap": "ScreenInGame.OnBtnHomeClick"}, {"wait": 0.5},
        {"tap": "RateUs.OnBtnNotNowClick"}, {"wait": 0.3},
        {"tap": "ScreenSelect.btnSelect"}, {"wait": 3}
    ])"));

    RealRun run = RunGame(steps, c.gun);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(run.MissingThings(), std::vector<std::string>{});

    if (*c.safety) {
        std::vector<Json> locked = run.Phase("safety on");
        EXPECT_TRUE(RealRun::Of(locked, "shot").empty()) << c.gun << " fired with its " << c.safety << " on";
    }

    std::vector<Json> fire = run.Phase("fire");
    std::vector<Json> shots = RealRun::Of(fire, "shot");
    ASSERT_EQ(shots.size(), 1u) << c.gun << " did not fire once";
    EXPECT_EQ(shots[0]["gun"], c.gun);
    const double shotAt = Time(shots[0]);

    bool shotSoundHeard = false;
    for (const Json& s : RealRun::Of(fire, "sound")) shotSoundHeard |= s["name"] == shotSound;
    EXPECT_TRUE(shotSoundHeard) << shotSound;
    EXPECT_EQ(RealRun::Of(fire, "haptic").size(), 1u);
    EXPECT_EQ(RealRun::Of(fire, "flash").size(), 1u);

    std::vector<Json> torch = RealRun::Of(fire, "torch");
    ASSERT_EQ(torch.size(), 2u) << "the torch blinks on and off";
    EXPECT_EQ(torch[0]["on"], true);
    EXPECT_EQ(torch[1]["on"], false);
    EXPECT_NEAR(Time(torch[1]) - Time(torch[0]), 0.05, 0.02);

    // The counter: the magazine's count once loaded, one less after the shot.
    std::vector<Json> hudBefore;
    for (const Json& e : RealRun::Of(run.trace, "hud"))
        if (Time(e) < shotAt) hudBefore.push_back(e);
    ASSERT_FALSE(hudBefore.empty());
    EXPECT_EQ(hudBefore.back()["bullets"], magazine);
    std::vector<Json> hudAfter = RealRun::Of(fire, "hud");
    ASSERT_FALSE(hudAfter.empty());
    EXPECT_EQ(hudAfter.back()["bullets"], magazine - 1);

    std::vector<Json> casings = RealRun::Of(fire, "casing");
    ASSERT_EQ(casings.size(), 1u) << "one fired case leaves the port";
    EXPECT_EQ(casings[0]["shot"], true);

    // The case still lands, 2.55 s after the shot, whatever happened to its gun meanwhile.
    std::vector<Json> drops;
    for (const Json& s : RealRun::Of(run.Phase("home"), "sound"))
        if (s["name"] == "sounds/game/drop") drops.push_back(s);
    ASSERT_EQ(drops.size(), 1u) << "the casing's drop sound";
    EXPECT_NEAR(Time(drops[0]) - shotAt, 2.6, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HandgunRealPath, ::testing::ValuesIn(kUnlockableHandguns),
                         [](const auto& info) { return std::string(info.param.gun); });

}  // namespace
}  // namespace brasslyn::testing
