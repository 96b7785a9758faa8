// The derringer through touches in the test scene: latch, barrel block, one cartridge per barrel,
// the hand-cocked hammer behind its block, the barrels firing one after the other, and the
// extractor bringing a fired case back as a live cartridge.
#include <gtest/gtest.h>

#include "game/handgun/derringer/cobra_controller.h"
#include "game/handgun/derringer/cobra_hammer.h"
#include "game/handgun/derringer/cobra_key.h"
#include "game/handgun/derringer/cobra_lock_hammer.h"
#include "game/handgun/derringer/cobra_pipe.h"
#include "tests/handgun/special_fixture.h"

namespace brasslyn {
namespace {

using testing::SpecialScene;

// Takes a two-barrel pistol through loading, firing and unloading by touch alone. The order is
// strict: the latch frees the barrel block, the open block exposes the cartridges and the
// extractor, and both must be closed again before firing. A separate hammer block must be off
// before the hammer can be cocked. The scene's helpers pair each gesture with its wait, and the
// tests follow the state kept in the cartridges, which stay in their barrels after firing until
// the extractor draws them out.
struct Derringer : SpecialScene {
    Derringer() : SpecialScene(GunType::Derringer_Cobra) {}
    // The unchecked cast holds because the constructor fixes the gun type.
    CobraController& cobra() { return static_cast<CobraController&>(gun()); }
    CobraLockPipe& latch() { return *Part<CobraLockPipe>(); }
    CobraPipe& block() { return *Part<CobraPipe>(); }
    CobraHammer& hammer() { return *Part<CobraHammer>(); }
    // The lookup returns null past the last cartridge and the result is dereferenced, so the index
    // must be 0 or 1.
    CobraBullet& cartridge(int i) { return *Nth<CobraBullet>(i); }
    void Latch() {
        Tap(latch());
        Seconds(0.5);
    }
    void OpenBlock() {
        Drag(block(), {20, 0}, 3);
        Seconds(1.1);
    }
    void CloseBlock() {
        Drag(block(), {-20, 0}, 3);
        Seconds(1.1);
    }
    // Latch open, block open, `barrels` cartridges in, block closed, latch shut, hammer block off.
    void Load(int barrels) {
        Latch();
        OpenBlock();
        for (int i = 0; i < barrels; ++i) {
            Drag(cartridge(i), {20, 0}, 2);
            Seconds(0.3);
        }
        CloseBlock();
        Latch();
        // This tap toggles the hammer block, which starts on. A test that has called this helper
        // must not tap it again when it reloads.
        Tap(*Part<CobraLockHammer>());
    }
    // Sends a single press, and what that does depends on the hammer: from the start it cocks, but
    // after a shot the first press only lowers it and a second is needed.
    void Cock() {
        Tap(hammer());
        Seconds(0.3);
    }
};

TEST(SpecialDerringerTest, BothBarrelsFireInTurnEachAfterTheHammerIsCockedByHand) {
    Derringer s;
    s.Drag(s.block(), {20, 0}, 3);
    // Waits as long as a real opening takes, so a block that did move would have arrived by the
    // check.
    s.Seconds(1.1);
    EXPECT_FALSE(s.block().isOpened) << "the block does not move while latched";

    s.Latch();
    EXPECT_TRUE(InGameShoot::IsShown(s.hud->lockTriggerCover));
    s.OpenBlock();
    EXPECT_TRUE(s.block().isOpened);
    EXPECT_EQ(s.SoundCount("Derringer_Cobra_open"), 1);
    EXPECT_TRUE(s.cartridge(0).gameObject().activeSelf());
    s.Drag(s.cartridge(0), {20, 0}, 2);
    s.Drag(s.cartridge(1), {20, 0}, 2);
    s.Seconds(0.3);
    EXPECT_EQ(s.cobra().GetBulletCount(), 2);
    EXPECT_EQ(s.SoundCount("Derringer_Cobra_load"), 2);
    s.CloseBlock();
    EXPECT_FALSE(s.cartridge(0).gameObject().activeSelf()) << "closed, the cartridges are inside";
    s.Latch();
    EXPECT_FALSE(InGameShoot::IsShown(s.hud->lockTriggerCover));

    s.Cock();
    // The refused press leaves no trace: once the block is off, one press is enough to cock.
    EXPECT_FALSE(s.hammer().allowShoot) << "the hammer block holds the hammer";
    s.Tap(*s.Part<CobraLockHammer>());
    s.Cock();
    EXPECT_TRUE(s.hammer().allowShoot);
    s.Fire();
    EXPECT_EQ(s.Shots(), 1);
    EXPECT_TRUE(s.cartridge(0).isShoot) << "the first barrel loaded fires first";
    EXPECT_EQ(s.Counter(), "1");
    s.Fire();
    EXPECT_EQ(s.Shots(), 1) << "letting the trigger go does not cock the hammer";

    // After a shot the first press only lowers the hammer (it lies at 0 already); the second cocks.
    s.Cock();
    EXPECT_FALSE(s.hammer().allowShoot);
    s.Cock();
    EXPECT_TRUE(s.hammer().allowShoot);
    s.Fire();
    EXPECT_EQ(s.Shots(), 2);
    EXPECT_EQ(s.Counter(), "0");
    EXPECT_EQ(s.Count("casing"), 0) << "the fired cases stay in the barrels";

    // Two presses again, as after any shot. The hammer really falls this time, so the click comes
    // from the spent barrels and not from an uncocked hammer.
    s.Cock();
    s.Cock();
    s.Fire();
    EXPECT_EQ(s.Shots(), 2);
    EXPECT_EQ(s.SoundCount("Derringer_Cobra_empty"), 1) << "both fired: the empty click";
}

TEST(SpecialDerringerTest, OneBarrelLoadedFiresOnceThenClicks) {
    Derringer s;
    s.Load(1);
    s.Cock();
    s.Fire();
    s.Cock();
    // With barrel 1 spent the turn passes to barrel 2, which was never loaded, hence a click and
    // no second shot.
    s.Cock();
    s.Fire();
    EXPECT_EQ(s.Shots(), 1);
    EXPECT_EQ(s.SoundCount("Derringer_Cobra_empty"), 1);
}

TEST(SpecialDerringerTest, TheExtractorBringsAFiredCaseBackAsALiveCartridge) {
    Derringer s;
    s.Load(2);
    s.Cock();
    s.Fire();
    ASSERT_TRUE(s.cartridge(0).isShoot);

    s.Latch();
    s.OpenBlock();
    EXPECT_TRUE(s.cartridge(0).isAdd) << "nothing comes out by opening alone";
    auto& key = *s.Part<CobraKey>();
    Vec3 keyRest = key.transform().localPosition();
    // One pull of the extractor empties both barrels, the live cartridge as well as the fired
    // case, so the count drops to 0 and the unload sound plays twice.
    s.Drag(key, {-20, 0}, 3);
    EXPECT_FALSE(s.cartridge(0).isAdd);
    EXPECT_FALSE(s.cartridge(1).isAdd);
    EXPECT_EQ(s.cobra().GetBulletCount(), 0);
    EXPECT_EQ(s.SoundCount("Derringer_Cobra_unload"), 2);
    EXPECT_EQ(s.cartridge(0).spriteRenderer->sprite, s.cartridge(0).spriteShootBullet)
        << "the case shows as it comes out";
    // The swap to a live cartridge is delayed, so the fired sprite has to be checked before this
    // wait and the normal one after it.
    s.Seconds(0.5);
    EXPECT_EQ(s.cartridge(0).spriteRenderer->sprite, s.cartridge(0).spriteNormalBullet)
        << "then a live one takes its place";
    EXPECT_NEAR((key.transform().localPosition() - keyRest).Length(), 0, 1e-4)
        << "the extractor springs back";

    // Reload the same cartridges and fire both barrels again.
    s.Drag(s.cartridge(0), {20, 0}, 2);
    s.Drag(s.cartridge(1), {20, 0}, 2);
    s.Seconds(0.3);
    s.CloseBlock();
    s.Latch();
    // The hammer has been down since the first shot, so it takes two presses even though the gun
    // was reloaded in between.
    s.Cock();
    s.Cock();
    s.Fire();
    s.Cock();
    s.Cock();
    s.Fire();
    // One shot before the extraction and two after it.
    EXPECT_EQ(s.Shots(), 3);
}

}  // namespace
}  // namespace brasslyn
