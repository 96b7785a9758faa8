// Every machine gun of the catalogue, emptied by holding the fire button: shot spacing against its
// fire rate, its own sound, casings and links, and the button greying out on the last round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scenario/state_dump.h"
#include "tests/machinegun/machinegun_fixture.h"

namespace brasslyn {
namespace {

using testing::MachineGunScene;

struct MachineGunCase {
    GunType type;
    int maxBullet;
    float fireRate;
    bool belt;
    const char* shotSound;
    float fireRateOverride = 0;  // a row that fires this gun at another rate
};

const MachineGunCase kGuns[] = {
    {GunType::AK_47, 30, 0.1f, false, "rifle_762x39"},
    {GunType::BREN, 30, 0.12f, false, "rifle_303"},
    {GunType::Fn_Fal, 20, 0.09f, false, "rifle_762x51"},
    {GunType::FN_MAG, 100, 0.08f, true, "rifle_762x51"},
    {GunType::HOTCHKISS_M1922, 30, 0.12f, false, "rifle_8mm_hotchkiss"},
    {GunType::M240V, 100, 0.08f, true, "rifle_762x51"},
    {GunType::MG5A2, 120, 0.085f, true, "rifle_762x51"},
    {GunType::MK60V, 100, 0.1f, true, "rifle_762x51"},
    {GunType::PKR, 100, 0.09f, true, "rifle_762x54r"},
    {GunType::RPD, 100, 0.085f, true, "rifle_762x39"},
    {GunType::SIV, 50, 0.07f, true, "rifle_762x51"},
    // 30 shots at 0.2 s come 12 or 13 frames apart, about 6 s in all.
    {GunType::AK_47, 30, 0.2f, false, "rifle_762x39", 0.2f},
};

class EveryMachineGunTest : public ::testing::TestWithParam<MachineGunCase> {};

TEST_P(EveryMachineGunTest, HoldingTheFireButtonEmptiesOneLoadAtTheFireRate) {
    const MachineGunCase& c = GetParam();
    MachineGunScene s(c.type);
    ASSERT_EQ(s.gun().gundata.gunType, c.type);
    EXPECT_EQ(s.gun().bulletCount, c.maxBullet);
    if (c.fireRateOverride > 0) s.gun().gundata.gunConfig.fireRate = c.fireRateOverride;
    EXPECT_FLOAT_EQ(s.gun().gundata.gunConfig.fireRate, c.fireRate);
    EXPECT_EQ(s.Part<BulletController>() != nullptr, c.belt);
    EXPECT_EQ(s.Part<GunClipNormal>() != nullptr, !c.belt);

    s.PressFireButton();
    int64_t pressFrame = s.world->time().frameCount;
    int frames = 0;
    while (s.button->isEnable && frames < 60 * 20) {
        s.world->StepFixed();
        ++frames;
    }
    s.Seconds(1.0);  // still held: no 31st attempt, the button is off
    s.Release();

    std::vector<int64_t> shots = s.ShotFrames();
    ASSERT_EQ(static_cast<int>(shots.size()), c.maxBullet);
    int minGap = static_cast<int>(std::ceil(c.fireRate * 60 - 1e-3));
    // The hold's first shot: in the press frame, or as soon as one interval from the last shot
    // (none yet: time 0) has passed.
    EXPECT_EQ(shots.front(), std::max<int64_t>(pressFrame, minGap));
    for (size_t i = 1; i < shots.size(); ++i) {
        int64_t gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, minGap) << "shot " << i;
        EXPECT_LE(gap, minGap + 1) << "shot " << i;
    }
    EXPECT_FALSE(s.button->isEnable);
    EXPECT_FALSE(s.button->isSelected);
    auto buttons = s.world->trace().CapturedOf("fireButton");
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back()["enabled"], false);
    EXPECT_EQ(buttons.back()["frame"], shots.back()) << "disabled by the last round's shot";
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_EQ(s.reloadPrompts, 1);
    EXPECT_EQ(s.CountSound(std::string("sounds/machinegun/") + c.shotSound), c.maxBullet);
    EXPECT_EQ(s.Count("haptic"), c.maxBullet);
    EXPECT_EQ(s.Count("muzzleFlash"), c.maxBullet);

    s.Seconds(2.0);  // every casing lands
    auto casings = s.world->trace().CapturedOf("casing");
    ASSERT_EQ(static_cast<int>(casings.size()), c.maxBullet);
    for (auto& e : casings) {
        EXPECT_EQ(e["type"], c.belt ? "CartoucheRpk" : "CartoucheNormal");
        EXPECT_EQ(e["shot"], true);
    }
    EXPECT_EQ(s.Count("link"), c.belt ? c.maxBullet : 0);
    EXPECT_EQ(s.CountSound("sounds/game/drop"), c.belt ? 2 * c.maxBullet : c.maxBullet);

    auto state = DumpState(*s.world);
    EXPECT_EQ(state["gun"]["gunType"], EnumName(c.type));
    EXPECT_EQ(state["gun"]["bulletCount"], 0);
    EXPECT_EQ(state["gun"]["gunElementList"].size(), s.gun().gunElementList.size());
    EXPECT_EQ(state["gun"]["gunElementList"].back(), "GunEffectMachine");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryMachineGunTest, ::testing::ValuesIn(kGuns),
                         [](const ::testing::TestParamInfo<MachineGunCase>& info) {
                             std::string name = EnumName(info.param.type);
                             if (info.param.fireRateOverride > 0) name += "_at_0_2s";
                             return name;
                         });

}  // namespace
}  // namespace brasslyn
