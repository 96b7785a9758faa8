#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/asset_store.h"
#include "engine/core/register.h"
#include "game/base/pool_element.h"
#include "game/base/pool_manager.h"
#include "game/base/pool_polling.h"
#include "tests/game/game_test_world.h"

namespace brasslyn {
namespace {

using testing::MakeGameWorld;
using testing::MakeInactive;

struct Pools {
    PoolManager* manager;
    GameObject* casing;  // a template with a PoolElement
};

Pools MakePools(World& world, float autoDespawnLife = -1) {
    GameObject* templ = world.NewObject("Casing", nullptr, world.templateScene(), true);
    if (autoDespawnLife >= 0)
        static_cast<AutoDespawn*>(world.NewComponent(*templ, AutoDespawn::StaticClass()))->timeLife =
            autoDespawnLife;
    else
        world.NewComponent(*templ, PoolElement::StaticClass());

    auto* table = new PoolAsset();
    table->name = "test/PoolAsset";
    table->poolDataList.push_back({PoolType::Cartouche, templ});
    world.assets().Add(std::unique_ptr<DataAsset>(table));

    GameObject* go = MakeInactive(world, "PoolManager");
    auto* manager = go->AddComponent<PoolManager>();
    manager->poolAsset.asset = table;
    manager->poolDestroy = world.CreateGameObject("PoolDestroy", &go->transform())->AddComponent<SpawnPool>();
    manager->poolDontDestroy =
        world.CreateGameObject("PoolDontDestroy", &go->transform())->AddComponent<SpawnPool>();
    go->SetActive(true);
    return {manager, templ};
}

std::vector<std::string> LogMessages(World& world) {
    std::vector<std::string> out;
    for (auto& l : world.trace().CapturedOf("log")) out.push_back(l["message"]);
    return out;
}

TEST(PoolManagerTest, TwoSpawnsDifferAReturnedOneIsReusedAndADestroyedOneIsNot) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world);
    Transform* a = p.manager->SpawnObject(PoolType::Cartouche);
    Transform* b = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->gameObject().GetComponent<PoolElement>()->pool.get(), p.manager->poolDestroy.get());

    // A casing flies re-parented; giving it back puts it under the pool's object again.
    GameObject* elsewhere = world->CreateGameObject("Gun");
    a->SetParent(&elsewhere->transform());
    p.manager->DespawnObject(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->parent(), &p.manager->poolDestroy->transform());
    EXPECT_EQ(p.manager->SpawnObject(PoolType::Cartouche), a);

    // An idle copy destroyed meanwhile (its scene went while the pool stayed) is never handed out.
    p.manager->DespawnObject(a);
    p.manager->DespawnObject(b);
    world->Destroy(&a->gameObject());
    world->StepFixed();
    EXPECT_EQ(p.manager->poolDestroy->idleCount(), 1);
    EXPECT_EQ(p.manager->SpawnObject(PoolType::Cartouche), b) << "the live copy, not the gone one";
    Transform* made = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->gameObject().activeSelf()) << "a new copy once the pool has none left";
    EXPECT_EQ(p.manager->poolDestroy->idleCount(), 0);
}

// Copies come back in any order, each once. One destroyed while out leaves its entry behind, and
// its object slot goes to the next new copy: that copy must still be given back as itself after
// the gone one's entry has been moved about the list.
TEST(PoolManagerTest, CopiesComeBackInAnyOrderAlsoAfterOneIsDestroyedWhileOut) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world);
    SpawnPool& pool = *p.manager->poolDestroy;
    Transform* b = p.manager->SpawnObject(PoolType::Cartouche);
    Transform* c = p.manager->SpawnObject(PoolType::Cartouche);
    Transform* gone = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_TRUE(b && c && gone);
    uint32_t goneSlot = gone->gameObject().id().index;
    world->Destroy(&gone->gameObject());
    world->StepFixed();
    Transform* d = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->gameObject().id().index, goneSlot) << "the case needs the freed slot handed out again";

    EXPECT_TRUE(pool.Despawn(c->gameObject()));
    EXPECT_FALSE(pool.Despawn(c->gameObject())) << "given back once";
    EXPECT_TRUE(pool.Despawn(b->gameObject()));
    EXPECT_TRUE(pool.Despawn(d->gameObject())) << "the copy in the gone one's object slot";
    for (Transform* t : {b, c, d}) EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(pool.idleCount(), 3);
    EXPECT_EQ(p.manager->SpawnObject(PoolType::Cartouche), c) << "handed out again in the order given back";
    EXPECT_EQ(p.manager->SpawnObject(PoolType::Cartouche), b);
    EXPECT_EQ(p.manager->SpawnObject(PoolType::Cartouche), d);
}

// Copies made ahead count with the ones already out, are handed out before any new one is made,
// and a second call with the same count makes none.
TEST(PoolManagerTest, CopiesMadeAheadAreHandedOutBeforeAnyNewOne) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world);
    SpawnPool& pool = *p.manager->poolDestroy;
    Transform* out = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_NE(out, nullptr);
    pool.Prewarm(*p.casing, 3);
    EXPECT_EQ(pool.copiesMade(), 3) << "one out and two made ahead";
    EXPECT_EQ(pool.idleCount(), 2);
    EXPECT_EQ(pool.Prewarm(*p.casing, 3), 0);
    for (int i = 0; i < 2; ++i) EXPECT_NE(p.manager->SpawnObject(PoolType::Cartouche), nullptr);
    EXPECT_EQ(pool.copiesMade(), 3) << "the two made ahead went out";
    EXPECT_NE(p.manager->SpawnObject(PoolType::Cartouche), nullptr);
    EXPECT_EQ(pool.copiesMade(), 4);

    // Nothing to make it from: nothing happens, and a type the table lacks is logged.
    p.manager->Prewarm(nullptr, 1, 0.1f);
    p.manager->Prewarm(p.manager->TemplateOf(PoolType::SmokeFx), 1, 0.1f);
    EXPECT_EQ(pool.copiesMade(), 4);
    EXPECT_EQ(LogMessages(*world), std::vector<std::string>{"Missing Prefab of SmokeFx!!!"});
}

TEST(PoolManagerTest, CopiesOutAtOnceCoverALifeAtAPaceWithOneToSpare) {
    struct Case {
        float seconds, interval;
        int copies;
    } cases[] = {
        {2.55f, 0.2f, 14},  // a handgun's casing at five shots a second
        {3, 0.07f, 44},     // a machine gun's smoke
        {0.3f, 1, 2},       // gone before the next shot: one, and a spare
        {0, 0.1f, 1},
        {-1, 0.1f, 1},                         // nothing stays out
        {1, 0, kMostCopiesAhead},              // no pace given
        {1, std::nanf(""), kMostCopiesAhead},  // nor a number
        {100, 0.1f, kMostCopiesAhead},         // never more than the cap
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopiesOutAtOnce(c.seconds, c.interval), c.copies) << c.seconds << " s every " << c.interval;
}

TEST(PoolManagerTest, WhatNoPoolKnowsIsOnlyHidden) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world);
    Transform* kept = p.manager->SpawnDontDestroy(p.casing);
    ASSERT_NE(kept, nullptr);
    p.manager->DespawnObject(kept);
    world->StepFixed();
    Ref<GameObject> ref = &kept->gameObject();
    ASSERT_TRUE(ref) << "hidden, not destroyed";
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_NE(p.manager->SpawnDontDestroy(p.casing), kept) << "left out of every pool";

    GameObject* gun = world->CreateGameObject("Gun");
    p.manager->DespawnObject(&gun->transform());
    EXPECT_FALSE(gun->activeSelf());
}

TEST(PoolManagerTest, MissingTemplatesAndTableRowsAreLogged) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world);
    EXPECT_EQ(p.manager->SpawnObject(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(p.manager->SpawnObject(PoolType::CartoucheRpk), nullptr);
    EXPECT_EQ(LogMessages(*world), (std::vector<std::string>{"[error]Cant spawn, Missing prefab",
                                                             "Missing Prefab of CartoucheRpk!!!",
                                                             "[error]Cant spawn, Missing prefab"}));
}

TEST(PoolManagerTest, AutoDespawnReturnsAfterItsLifeOnRealTime) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world, 0.1f);
    world->time().timeScale = 0;  // real time drives it
    Transform* t = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_NE(t, nullptr);
    for (int frame = 1; frame <= 5; ++frame) {
        world->StepFixed();
        EXPECT_TRUE(t->gameObject().activeSelf()) << "frame " << frame;
    }
    world->StepFixed();
    EXPECT_FALSE(t->gameObject().activeSelf()) << "0.1 s have passed after 6 frames";
    EXPECT_FALSE(p.manager->poolDestroy->IsSpawned(t->gameObject()));
}

TEST(PoolManagerTest, AutoDespawnWithNoLifeGoesBackAtOnce) {
    auto world = MakeGameWorld();
    Pools p = MakePools(*world, 0.0f);
    Transform* t = p.manager->SpawnObject(PoolType::Cartouche);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(p.manager->poolDestroy->spawnedCount(), 0);
    EXPECT_EQ(p.manager->poolDestroy->idleCount(), 1);
}

// A polling pool over objects that stay busy for a set number of frames.
class Busy : public Component {
    BRASSLYN_CLASS(Busy, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    int64_t busyUntilFrame = 0;
};

class BusyPool : public PoolPolling<Busy> {
  public:
    using PoolPolling::PoolPolling;
    bool IsActive(Busy* b) override { return World::Current()->time().frameCount < b->busyUntilFrame; }
};

TEST(PoolPollingTest, ReclaimsOncePerFrameOldestFirst) {
    auto world = MakeGameWorld();
    GameObject* templGo = world->NewObject("Voice", nullptr, world->templateScene(), true);
    auto* templ = static_cast<Busy*>(world->NewComponent(*templGo, Busy::StaticClass()));
    BusyPool pool(templ);
    world->StepFixed();  // frame 1

    std::vector<Busy*> first;
    for (int i = 0; i < 3; ++i) {
        first.push_back(pool.Get());
        first.back()->busyUntilFrame = 2;  // done from frame 2 on
    }
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(pool.inUseCount(), 3u);

    world->StepFixed();  // frame 2: all three are idle now
    Busy* again = pool.Get();
    EXPECT_EQ(again, first[0]) << "the oldest comes back first";
    again->busyUntilFrame = 100;
    first[1]->busyUntilFrame = 100;  // busy again: but the pass of this frame already ran
    EXPECT_EQ(pool.Get(), first[1]) << "one reclaim pass a frame";
    EXPECT_EQ(pool.idleCount(), 1u);
}

}  // namespace
BRASSLYN_REGISTER(Busy)
}  // namespace brasslyn
