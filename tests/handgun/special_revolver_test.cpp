// The revolver through touches in the test scene: the cylinder swings out with the latch, takes
// the speed-loader, fires the chamber under the hammer and turns on at every pull; the spin, the
// single-cartridge mode, infinite ammunition and the reset.
#include <gtest/gtest.h>

#include "game/handgun/revolver/ruger_change_bullet.h"
#include "game/handgun/revolver/ruger_controller.h"
#include "game/handgun/revolver/ruger_lock.h"
#include "game/handgun/revolver/ruger_remove_bullet.h"
#include "tests/handgun/special_fixture.h"

namespace brasslyn {
namespace {

using testing::SpecialScene;

// Plays a six-chamber revolver through its latch, speed-loader, cylinder and extractor rod.
// Opening the latch swings the cylinder out and brings the loader in, and closing it announces the
// live count and allows firing again. The cylinder's index picks the chamber to fire and moves on
// at each pull, whether or not a shot results. The tests compare that index, the live count and
// the list of announced counts, which the scene records from its construction on.
struct Revolver : SpecialScene {
    Revolver() : SpecialScene(GunType::RugerGs32N) {}
    RugerLock& latch() { return *Part<RugerLock>(); }
    RugerReload& cylinder() { return *Part<RugerReload>(); }
    RugerLoadBullet& loader() { return *Part<RugerLoadBullet>(); }
    void Open() {
        Tap(latch());
        Seconds(1.3);  // swing out, then the speed-loader comes in
    }
    void Close() {
        Tap(latch());
        Seconds(0.4);
    }
    void Load() {
        Open();
        Tap(loader());
        Seconds(0.7);
    }
    // Meant for an open cylinder. The wait lets the spin run out, so the index read afterwards is
    // the final one.
    void Spin() {
        Drag(cylinder(), {0, -30}, 4);
        Seconds(1.6);
    }
    int Live() { return cylinder().GetBulletCount(); }
};

TEST(SpecialRevolverTest, FullCycleLoadsFiresSixTurnsEveryPullAndExtracts) {
    Revolver s;
    EXPECT_EQ(s.gun().Class().name, std::string("RugerController"));
    s.Open();
    EXPECT_TRUE(s.cylinder().isDrop);
    EXPECT_EQ(s.SoundCount("RugerGs32N_lock"), 1);
    EXPECT_TRUE(s.loader().collider->enabled()) << "the loader waits, touchable, once it has come in";

    s.Tap(s.loader());
    s.Seconds(0.7);
    EXPECT_TRUE(s.cylinder().isAdd);
    EXPECT_EQ(s.SoundCount("RugerGs32N_load"), 1);
    EXPECT_FALSE(s.loader().collider->enabled());

    EXPECT_FALSE(s.gun().CheckShoot()) << "the latch is open";
    s.Close();
    EXPECT_EQ(s.rounds.back(), 6) << "closing shows the live cartridges";
    for (int pull = 0; pull < 7; ++pull) s.Fire();
    EXPECT_EQ(s.Shots(), 6) << "chambers 0 to 5; the seventh pull finds a fired case and still turns on";
    EXPECT_EQ(s.SoundCount("RugerGs32N_shot"), 6);
    EXPECT_EQ(s.Live(), 0);
    // The index wraps after six chambers: seven pulls from 0 end on 1, because the pull without a
    // shot counts too.
    EXPECT_EQ(s.cylinder().bulletIndex, 7 % 6);
    EXPECT_EQ(s.Counter(), "0");
    // The 6 comes from closing the latch, and each shot then announces one less. The seventh pull
    // announces nothing, or a second 0 would end the list.
    EXPECT_EQ(s.rounds, (std::vector<int>{0, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(s.Count("casing"), 0) << "a revolver keeps its cases";

    // Extract: the rod drawn down past its mark sends the cases back to the loader as live rounds.
    s.Open();
    EXPECT_EQ(s.rounds.back(), 0);
    auto& rod = *s.Part<RugerRemoveBullet>();
    s.Drag(rod, {0, -30}, 40);
    s.Seconds(1.6);
    EXPECT_FALSE(s.cylinder().isAdd);
    EXPECT_EQ(s.SoundCount("RugerGs32N_unload"), 1);
    // The cases were fired, yet back in the loader they are marked unfired. Without that the
    // reload below could not give six live chambers.
    for (auto& bullet : s.loader().bulletList) EXPECT_FALSE(bullet->isShoot);
    EXPECT_NEAR(rod.transform().localPosition().x, rod.posXStart, 1e-4) << "the rod springs back";
    s.Tap(s.loader());
    s.Seconds(0.7);
    s.Close();
    EXPECT_EQ(s.Live(), 6);
}

TEST(SpecialRevolverTest, TheSpinDrawsFromTheWorldsSeededSourceAndTheSingleCartridgeGameEndsOnIt) {
    auto play = [](std::vector<int>& pullsToShot, int& index) {
        // A new scene for each call, so both plays start from the same seed and neither inherits
        // draws from the other.
        Revolver s;
        s.Tap(*s.Part<RugerChangeBullet>());
        EXPECT_FALSE(s.Part<RugerChangeBullet>()->isFull);
        s.Load();
        EXPECT_EQ(s.Live(), 1) << "only the first chamber holds a cartridge";
        s.Spin();
        EXPECT_EQ(s.SoundCount("RugerGs32N_spin"), 1) << "one ratchet per spin, not one per frame";
        index = s.cylinder().bulletIndex;
        s.Close();
        int pulls = 0;
        // The limit of 12 pulls, two full turns, ends the loop if the loaded chamber never fires.
        while (s.Shots() == 0 && pulls < 12) {
            s.Fire();
            ++pulls;
        }
        pullsToShot.push_back(pulls);
        // The cartridge sits in chamber 0. From index 4 the pulls meet chambers 4, 5 and 0, so (6
        // - 4) % 6 + 1 = 3. The remainder matters at index 0, where the first pull fires and the
        // sum would otherwise give 7.
        EXPECT_EQ(pulls, (6 - index) % 6 + 1)
            << "each pull moves one chamber on until the loaded one comes up";
        EXPECT_LE(pulls, 6);
    };
    std::vector<int> a, b;
    int indexA = -1, indexB = -1;
    play(a, indexA);
    play(b, indexB);
    EXPECT_EQ(indexA, indexB) << "the same seed, the same chamber";
    EXPECT_EQ(a, b);
}

TEST(SpecialRevolverTest, InfiniteAmmunitionMakesTheCylinderLiveAgainAndTheCounterNeverReadsZero) {
    Revolver s;
    s.player->SetReload(true);
    s.Load();
    s.Close();
    // Drops the counts announced while loading, so entry 0 belongs to the first pull and entry 5
    // to the sixth.
    s.rounds.clear();
    for (int i = 0; i < 8; ++i) s.Fire();
    EXPECT_EQ(s.Shots(), 8);
    // Six shots use up the first filling, the sixth restores it to 6, and two more leave 4.
    EXPECT_EQ(s.Live(), 4);
    for (int n : s.rounds) EXPECT_GT(n, 0);
    EXPECT_EQ(s.rounds[5], 6) << "the shot that fires the last live cartridge refills the cylinder";
}

TEST(SpecialRevolverTest, ResetSwingsTheCylinderOutAndLeavesTheLatchOpen) {
    Revolver s;
    s.Load();
    s.Close();
    s.gun().ResetGun();
    s.Seconds(0.4);
    EXPECT_FALSE(s.latch().isLock);
    EXPECT_TRUE(s.cylinder().isDrop);
    EXPECT_TRUE(InGameShoot::IsShown(s.hud->lockCover)) << "the latch cover shows while open";
    // The gun was loaded and closed before the reset, so the open latch is what stops this shot.
    s.Fire();
    EXPECT_EQ(s.Shots(), 0);
}

}  // namespace
}  // namespace brasslyn
