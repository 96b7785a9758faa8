// The percussion pistol and the broom-handle pistol through touches in the test scene: the Aston's
// cartridge, hand-cocked hammer with its touch gate and the cap; the Astra's stripper clip, bolt
// and hammer, its last cartridge and the clip's return.
#include <gtest/gtest.h>

#include "game/handgun/aston/aston_bullet.h"
#include "game/handgun/aston/aston_hammer.h"
#include "game/handgun/astra/astra_hammer.h"
#include "game/handgun/astra/astra_trigger.h"
#include "tests/handgun/special_fixture.h"

namespace brasslyn {
namespace {

using testing::SpecialScene;

// Works two hand-operated pistols through their full loading and firing order and checks the gates
// between the steps. Each scene struct wraps a touch and the wait its animation needs, so the
// tests read as a sequence of actions. The Aston must be loaded, then cocked, then given a cap,
// and each shot uses up the last two. The Astra takes ten cartridges from a clip, but fires only
// once the bolt has been racked, and its hammer can lock that bolt. Both offer fresh ammunition
// about a second after running empty.
struct Aston : SpecialScene {
    Aston() : SpecialScene(GunType::Aston_Dated) {}
    AstonHammer& hammer() { return *Part<AstonHammer>(); }
    AstonNote& cap() { return *Part<AstonNote>(); }
    AstonBullet& cartridge() { return *Part<AstonBullet>(); }
    void Cock() {
        Tap(hammer());
        Seconds(0.2);
    }
    // Needs a cocked hammer first, because the cap is inactive until then and there is nothing to
    // tap.
    void Prime() {
        Tap(cap());
        Seconds(0.6);
    }
};

TEST(SpecialAstonTest, CockingGatesTheHammerAndOnlyAPlacedCapLetsItFire) {
    Aston s;
    s.Tap(s.cartridge());
    s.Seconds(1.1);
    EXPECT_EQ(s.gun().bulletCount, 1);
    EXPECT_FALSE(s.cartridge().gameObject().activeSelf()) << "rammed home";

    s.Fire();
    EXPECT_EQ(s.Shots(), 0);
    EXPECT_EQ(s.SoundCount("Aston_Dated_snap"), 1) << "an uncocked hammer only snaps";

    EXPECT_FALSE(s.cap().gameObject().activeSelf()) << "no cap is offered before cocking";
    s.Cock();
    EXPECT_EQ(s.SoundCount("Aston_Dated_cock"), 1);
    EXPECT_TRUE(s.cap().gameObject().activeSelf());
    EXPECT_FALSE(s.hammer().GetComponent<Collider2D>()->enabled()) << "cocked, the hammer takes no touch";
    // The hammer's collider is off by now, so this tap reaches nothing and the cock sound stays at
    // one.
    s.Cock();
    EXPECT_EQ(s.SoundCount("Aston_Dated_cock"), 1) << "a second tap does nothing";

    // Without the cap the hammer falls on a bare nipple: no shot, and it must be cocked again.
    s.Fire();
    // The cartridge survives both failed pulls: the single load from the start still gives the
    // shot further down.
    EXPECT_EQ(s.Shots(), 0);
    EXPECT_TRUE(s.hammer().GetComponent<Collider2D>()->enabled());
    s.Cock();
    s.Prime();
    EXPECT_EQ(s.SoundCount("Aston_Dated_cap"), 1);
    // The lock cover follows readiness: it is hidden once the cap is on and returns with the shot
    // that spends it.
    EXPECT_FALSE(InGameShoot::IsShown(s.hud->lockCover));
    s.Fire();
    EXPECT_EQ(s.Shots(), 1);
    EXPECT_FALSE(s.cap().gameObject().activeSelf()) << "the cap is spent";
    EXPECT_TRUE(InGameShoot::IsShown(s.hud->lockCover));
    EXPECT_EQ(s.Counter(), "0");
    s.Seconds(1.1);
    EXPECT_TRUE(s.cartridge().gameObject().activeSelf()) << "a new cartridge is offered a second later";
}

TEST(SpecialAstonTest, WithInfiniteAmmunitionTheNextShotNeedsOnlyCockingAndACap) {
    Aston s;
    s.player->SetReload(true);
    s.Tap(s.cartridge());
    s.Seconds(1.1);
    // Each pass repeats cocking and priming but never touches the cartridge, so the second shot
    // can only come from the refilled count.
    for (int i = 0; i < 2; ++i) {
        s.Cock();
        s.Prime();
        s.Fire();
    }
    EXPECT_EQ(s.Shots(), 2);
    // Waits longer than the second after which an emptied gun offers a cartridge, so its absence
    // is not just a matter of looking too early.
    s.Seconds(1.1);
    EXPECT_FALSE(s.cartridge().gameObject().activeSelf()) << "the count refilled, so no new cartridge";
}

struct Astra : SpecialScene {
    Astra() : SpecialScene(GunType::Astra_900_gold) {}
    AstraBullet& clip() { return *Part<AstraBullet>(); }
    AstraReloadPart& bolt() { return *Part<AstraReloadPart>(); }
    AstraHammer& hammer() { return *Part<AstraHammer>(); }
    void LoadClip() {
        Tap(clip());
        Seconds(2.1);
    }
    // The drag runs down the screen, while the bolt's own travel is read from its local x.
    void Rack() {
        Drag(bolt(), {0, -40}, 12);
        Seconds(0.5);
    }
    void Pull() {
        Tap(*Part<AstraTrigger>());
        Seconds(0.4);
    }
    float ClipY() { return clip().transform().localPosition().y; }
};

TEST(SpecialAstraTest, TheLastShotLeavesTheBoltBackAndBringsTheClipBack) {
    Astra s;
    // Taken before anything moves, as the height a returning clip has to reach again.
    float ready = s.ClipY();
    s.Rack();
    EXPECT_FALSE(s.bolt().isLoadBullet) << "the bolt does nothing while the gun is empty";
    s.LoadClip();
    // The clip fills the count without chambering anything, so the pull below only clicks until
    // the bolt is racked.
    EXPECT_EQ(s.gun().bulletCount, 10);
    EXPECT_NEAR(s.ClipY(), s.clip().top, 1e-4) << "the empty clip has gone";
    EXPECT_EQ(s.SoundCount("Astra_900_gold_clip"), 1);
    s.Pull();
    EXPECT_EQ(s.Shots(), 0);
    EXPECT_EQ(s.SoundCount("Astra_900_gold_empty"), 1) << "nothing chambered: the empty click";

    s.Rack();
    EXPECT_TRUE(s.bolt().isLoadBullet);
    for (int i = 0; i < 10; ++i) s.Pull();
    EXPECT_EQ(s.Shots(), 10);
    EXPECT_EQ(s.Count("casing"), 10);
    EXPECT_FALSE(s.bolt().isLoadBullet);
    EXPECT_NEAR(s.bolt().transform().localPosition().x, s.bolt().targetPos, 1e-4)
        << "locked back on the last";
    s.Seconds(1.1);
    EXPECT_NEAR(s.ClipY(), ready, 1e-4) << "a loaded clip comes back for the next load";
    // The returned clip is only on offer, not loaded, so this pull adds no shot.
    s.Pull();
    EXPECT_EQ(s.Shots(), 10);
}

TEST(SpecialAstraTest, RackingOutTheLastCartridgeEmptiesTheGunAndTheHammerGatesTheBolt) {
    Astra s;
    float ready = s.ClipY();
    s.LoadClip();
    s.Rack();
    // Nine of the ten cartridges go, leaving one that the bolt has already chambered. That is the
    // state in which racking can empty the gun.
    for (int i = 0; i < 9; ++i) s.Pull();
    ASSERT_EQ(s.gun().bulletCount, 1);
    ASSERT_TRUE(s.bolt().isLoadBullet);

    // Lowering the hammer by hand locks the bolt; cocking it frees it again.
    s.Tap(s.hammer());
    s.Seconds(0.3);
    EXPECT_TRUE(s.hammer().islock);
    EXPECT_FALSE(s.bolt().GetComponent<Collider2D>()->enabled());
    s.Tap(s.hammer());
    s.Seconds(0.3);
    EXPECT_TRUE(s.bolt().GetComponent<Collider2D>()->enabled());

    // The nine shots have already left casings in the trace, so the ejected cartridge is checked
    // as one more than this.
    int casings = s.Count("casing");
    s.Rack();
    EXPECT_EQ(s.gun().bulletCount, 0);
    EXPECT_FALSE(s.bolt().isLoadBullet);
    EXPECT_EQ(s.Count("casing"), casings + 1) << "the cartridge comes out whole";
    // The newest casing carries a false "shot" flag, which tells a cartridge racked out live from
    // a fired case.
    EXPECT_FALSE(s.world->trace().CapturedOf("casing").back()["shot"]);
    s.Seconds(1.1);
    EXPECT_NEAR(s.ClipY(), ready, 1e-4);
    s.Tap(s.hammer());
    EXPECT_FALSE(s.hammer().islock) << "the hammer ignores touches while the gun is empty";
}

}  // namespace
}  // namespace brasslyn
