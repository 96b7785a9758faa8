// The see-through view's reading of a gun: each part says how it stands from its own fields, so the
// reading follows the gun as it is worked. One gun of each mechanism built so far: a hammer pistol
// (Beretta 92), a revolver (Ruger), a derringer (Cobra), a magazine machine gun (AK-47) and a belt gun with a
// top cover (FN MAG).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/handgun/derringer/cobra_controller.h"
#include "game/handgun/derringer/cobra_hammer.h"
#include "game/handgun/derringer/cobra_lock_hammer.h"
#include "game/handgun/derringer/cobra_pipe.h"
#include "game/handgun/revolver/ruger_lock.h"
#include "tests/handgun/handgun_fixture.h"
#include "tests/handgun/special_fixture.h"
#include "tests/machinegun/machinegun_fixture.h"

namespace brasslyn {
namespace {

// label -> "state" or "state rounds".
std::map<std::string, std::string> Read(const SeeThroughList& list) {
    std::map<std::string, std::string> out;
    for (const SeeThroughPart& part : list) {
        std::string text = part.state;
        // A negative count means the part holds nothing countable, so its state stands alone. Zero
        // is still a count, which is why an emptied magazine reads "in 0" and not just "in".
        if (part.rounds >= 0) text += " " + std::to_string(part.rounds);
        // A part without an outline fails here under its own label, but the loop goes on, so one
        // run names each such part.
        EXPECT_NE(part.where, nullptr) << part.label << " has nothing to outline";
        // The label is the key, so two parts sharing a label would collapse into one entry, the
        // later one winning. Parts of the same kind therefore need numbered labels.
        out[part.label] = text;
    }
    return out;
}

using Reading = std::map<std::string, std::string>;

TEST(SeeThrough, AHammerPistolReadsAsItIsWorked) {
    testing::HandgunScene s(GunType::Beretta92);
    SeeThroughList list;
    s.gun().Explain(list);
    // Comparing the whole map also fails on an extra or missing part, which the single lookups
    // further down would not notice.
    EXPECT_EQ(Read(list), (Reading{{"Safety", "on"},
                                   {"Hammer", "cocked"},
                                   {"Chamber", "empty"},
                                   {"Slide", "forward"},
                                   {"Magazine", "out"}}));
    s.Load();
    s.gun().Explain(list);
    // The count of 15 takes in the chambered cartridge: fifteen shots later the magazine reads 0
    // and the chamber is empty.
    EXPECT_EQ(Read(list), (Reading{{"Safety", "off"},
                                   {"Hammer", "cocked"},
                                   {"Chamber", "round"},
                                   {"Slide", "forward"},
                                   {"Magazine", "in 15"}}));
    s.Tap(*s.Part<GunBackTrigger>());
    s.Seconds(0.5);
    s.gun().Explain(list);
    // Indexing the map with a label that is not there yields an empty string, so a renamed part
    // shows up as a failed comparison and not as a crash.
    EXPECT_EQ(Read(list)["Hammer"], "down") << "lowered by hand";
    s.Tap(*s.Part<GunBackTrigger>());
    s.Seconds(0.5);
    // Fire the magazine dry: the slide stays back with the chamber empty.
    for (int i = 0; i < 15; ++i) s.Fire();
    s.gun().Explain(list);
    Reading dry = Read(list);
    EXPECT_EQ(dry["Chamber"], "empty");
    EXPECT_EQ(dry["Slide"], "locked back");
    EXPECT_EQ(dry["Magazine"], "in 0");
}

TEST(SeeThrough, EachRevolverChamberReadsRoundFiredCaseOrEmpty) {
    testing::SpecialScene s(GunType::RugerGs32N);
    auto* cylinder = s.Part<RugerReload>();
    SeeThroughList list;
    s.gun().Explain(list);
    Reading r = Read(list);
    // The "(next)" mark is part of the label and moves with the cylinder, so a chamber has to be
    // looked up with or without it depending on the current index.
    EXPECT_EQ(r["Chamber 1 (next)"], "empty");
    EXPECT_EQ(r["Chamber 6"], "empty");
    EXPECT_EQ(r["Cylinder"], "closed");
    // Swing out, load, close, fire twice.
    s.Tap(*s.Part<RugerLock>());
    s.Seconds(1.3);
    s.gun().Explain(list);
    EXPECT_EQ(Read(list)["Cylinder"], "swung out");
    s.Tap(*s.Part<RugerLoadBullet>());
    s.Seconds(0.7);
    s.Tap(*s.Part<RugerLock>());
    s.Seconds(0.4);
    s.Fire();
    s.Fire();
    // The index counts from 0 and the labels from 1: after two shots index 2 is "Chamber 3
    // (next)". The lookups below are spelled for that index, so the test stops here if it differs.
    ASSERT_EQ(cylinder->bulletIndex, 2);
    s.gun().Explain(list);
    r = Read(list);
    EXPECT_EQ(r["Chamber 1"], "fired case");
    EXPECT_EQ(r["Chamber 2"], "fired case");
    EXPECT_EQ(r["Chamber 3 (next)"], "round");
    EXPECT_EQ(r["Chamber 6"], "round");
    EXPECT_EQ(r["Cylinder"], "closed");
}

TEST(SeeThrough, EachDerringerBarrelReadsRoundFiredCaseOrEmpty) {
    testing::SpecialScene s(GunType::Derringer_Cobra);
    SeeThroughList list;
    s.gun().Explain(list);
    Reading r = Read(list);
    EXPECT_EQ(r["Barrel 1"], "empty");
    EXPECT_EQ(r["Barrel 2"], "empty");
    EXPECT_EQ(r["Barrel latch"], "shut");
    EXPECT_EQ(r["Hammer block"], "on");
    // Latch open, block open, one cartridge in, block closed, latch shut, block off, cock, fire.
    s.Tap(*s.Part<CobraLockPipe>());
    s.Seconds(0.5);
    s.gun().Explain(list);
    EXPECT_EQ(Read(list)["Barrel latch"], "open");
    // A drag to the right opens the block and one to the left closes it. The latch has to be open
    // first, and the wait covers the swing before a cartridge is dragged.
    s.Drag(*s.Part<CobraPipe>(), {20, 0}, 3);
    s.Seconds(1.1);
    s.Drag(*s.Nth<CobraBullet>(0), {20, 0}, 2);
    s.Seconds(0.3);
    s.Drag(*s.Part<CobraPipe>(), {-20, 0}, 3);
    s.Seconds(1.1);
    s.Tap(*s.Part<CobraLockPipe>());
    s.Tap(*s.Part<CobraLockHammer>());
    s.gun().Explain(list);
    r = Read(list);
    EXPECT_EQ(r["Barrel 1"], "round");
    EXPECT_EQ(r["Barrel 2"], "empty");
    EXPECT_EQ(r["Hammer block"], "off");
    s.Tap(*s.Part<CobraHammer>());
    s.Seconds(0.3);
    s.gun().Explain(list);
    EXPECT_EQ(Read(list)["Hammer"], "cocked");
    s.Fire();
    s.gun().Explain(list);
    r = Read(list);
    // The fired case stays in its barrel, so the barrel reads differently from one that was never
    // loaded, such as barrel 2.
    EXPECT_EQ(r["Barrel 1"], "fired case");
    EXPECT_EQ(r["Hammer"], "down");
}

TEST(SeeThrough, MachineGunsReadTheirMagazineOrBeltCoverAndBolt) {
    {
        testing::MachineGunScene s(GunType::AK_47);
        SeeThroughList list;
        s.gun().Explain(list);
        Reading r = Read(list);
        EXPECT_EQ(r["Magazine"], "in 30");
        EXPECT_EQ(r["Chamber"], "round");
        s.Press(*s.Part<GunTriggerMachine>());
        // Thirty rounds in 4 seconds needs at least 7.5 rounds a second. A slower gun would stop
        // at the assertion below, which also ends the test before the belt gun's turn.
        s.Seconds(4);
        s.Release();
        ASSERT_EQ(s.gun().bulletCount, 0);
        s.gun().Explain(list);
        r = Read(list);
        EXPECT_EQ(r["Magazine"], "in 0");
        EXPECT_EQ(r["Chamber"], "empty");
        EXPECT_EQ(r["Bolt"], "locked back");
    }
    {
        testing::MachineGunScene s(GunType::FN_MAG);
        SeeThroughList list;
        s.gun().Explain(list);
        Reading r = Read(list);
        EXPECT_EQ(r["Top cover"], "closed");
        EXPECT_EQ(r["Belt"], "fed 100");
        // Separate short taps give one round each, so the belt goes from 100 to 97. Holding the
        // trigger would make the count depend on the rate of fire.
        for (int i = 0; i < 3; ++i) {
            s.Tap(*s.Part<GunTriggerMachine>());
            s.Seconds(0.2);
        }
        s.Tap(*s.Part<TopClip>());
        s.Seconds(0.35);
        s.gun().Explain(list);
        r = Read(list);
        EXPECT_EQ(r["Top cover"], "open");
        // Opening the cover leaves the belt in place with its count, so cover and belt are read
        // independently.
        EXPECT_EQ(r["Belt"], "fed 97");
    }
}

}  // namespace
}  // namespace brasslyn
