/*
 * Checks how the player's data is built, looked up, changed and stored, and how the gun catalogues
 * answer. Most tests start a world over the baked content and put the data blocks and their
 * manager on an inactive object, which is switched on once the manager's lists are filled. From
 * then on they call the blocks directly and read the effects back from the world's captured trace,
 * where saves and logs appear as events. Tests about loading open two worlds in turn on one
 * temporary folder, so only what reached the disk carries over.
 */
#include <gtest/gtest.h>

#include "engine/content/asset_store.h"
#include "game/data/data_blocks.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "tests/game/game_test_world.h"

namespace brasslyn {
namespace {

using testing::MakeGameWorld;
using testing::MakeInactive;
using testing::TempDir;

struct DataScene {
    DataManager* manager = nullptr;
    DataUser* user = nullptr;
};

// The data registry with the real catalogues and the profile block, as the menu scene holds them.
DataScene StartData(World& world) {
    // The object stays inactive until both lists are set, because switching it on is what runs
    // Awake; a manager woken earlier would start with empty lists.
    GameObject* go = MakeInactive(world, "DataManager");
    DataScene s;
    s.user = go->AddComponent<DataUser>();
    s.manager = go->AddComponent<DataManager>();
    s.manager->assetsList = {{world.assets().Get<GunAsset>()}, {world.assets().Get<GunMachineAsset>()}};
    s.manager->gameDatasList = {s.user};
    go->SetActive(true);
    return s;
}

TEST(DataRegistryTest, FirstStartBuildsTheProfileFromTheCatalogueAndTheSecondLoadsIt) {
    TempDir dir;
    {
        // The inner scope ends this world before the second one opens the same folder, so the
        // second start can learn of the change only from the stored profile.
        auto world = MakeGameWorld(&dir.path());
        DataScene s = StartData(*world);
        ASSERT_TRUE(s.user->hasRecord());
        const DataSaveUser& p = s.user->DataSave();
        EXPECT_TRUE(p.isMusic);
        EXPECT_TRUE(p.isSound);
        GunAsset* guns = world->assets().Get<GunAsset>();
        ASSERT_EQ(guns->dataList.size(), 12u);
        size_t free = 0;
        // Adds 1 for each gun that needs no ads. Those guns start in the unlock list and the
        // others in the lock list, so the two sizes must add up to 12.
        for (auto& g : guns->dataList) free += g.numberAds <= 0;
        EXPECT_EQ(p.gunUnlockList.size(), free);
        EXPECT_EQ(p.gunLockDataList.size(), 12 - free);
        // Challenges do not depend on the lock state: free and locked guns alike get one.
        EXPECT_EQ(p.gunChallengeList.size(), 12u);
        EXPECT_EQ(world->trace().CapturedOf("save").size(), 1u);
        // Change something so the second start can tell a load from a rebuild.
        EXPECT_FALSE(s.user->UnlockGun(GunType::Desert));
    }
    {
        auto world = MakeGameWorld(&dir.path());
        DataScene s = StartData(*world);
        // A profile rebuilt from the catalogue would have lost the ad counted in the first world.
        EXPECT_EQ(s.user->GetNumberAds(GunType::Desert), 1);
        EXPECT_TRUE(world->trace().CapturedOf("save").empty()) << "a loaded profile is not stored again";
    }
}

TEST(DataRegistryTest, PauseSavesEveryBlockOnlyWhenGoingToTheBackground) {
    auto world = MakeGameWorld();
    StartData(*world);
    // The first start has already stored the new profile once; without this the counts below would
    // be one too high.
    world->trace().ClearCaptured();
    world->SendApplicationPause(false);
    EXPECT_TRUE(world->trace().CapturedOf("save").empty());
    world->SendApplicationPause(true);
    EXPECT_EQ(world->trace().CapturedOf("save").size(), 1u);
    world->SendApplicationQuit();
    // Captured events pile up, so 2 is the save from the pause plus one from quitting.
    EXPECT_EQ(world->trace().CapturedOf("save").size(), 2u);
}

// The registry holds one block, a DataUser. Asking for its base GameData finds nothing, so callers
// must name the concrete class.
TEST(DataRegistryTest, LookupsMatchTheExactClassOnly) {
    auto world = MakeGameWorld();
    DataScene s = StartData(*world);
    EXPECT_EQ(s.manager->GetData<DataUser>(), s.user);
    EXPECT_EQ(s.manager->GetData<GameData>(), nullptr) << "a derived block does not answer for its base";
    EXPECT_EQ(s.manager->GetData<DataLevel>(), nullptr);
    EXPECT_EQ(s.manager->GetAsset<GameAsset>(), nullptr);
    EXPECT_NE(s.manager->GetAsset<GunMachineAsset>(), nullptr);
    EXPECT_TRUE(world->trace().CapturedOf("log").empty()) << "a miss logs nothing";
}

TEST(DataRegistryTest, AnEmptySlotBeforeTheMatchIsLogged) {
    auto world = MakeGameWorld();
    DataScene s = StartData(*world);
    // The search stops at the empty slot instead of stepping over it: DataUser sits right behind
    // it, yet the lookup returns null. The log line is what tells this apart from a plain miss,
    // which is silent.
    s.manager->gameDatasList.insert(s.manager->gameDatasList.begin(), Ref<GameData>());
    EXPECT_EQ(s.manager->GetData<DataUser>(), nullptr);
    auto logs = world->trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["message"], "Missing GameData: DataUser");
}

TEST(DataRegistryTest, ADamagedProfileIsSetAsideAndRecreated) {
    TempDir dir;
    {
        auto world = MakeGameWorld(&dir.path());
        // Valid JSON with the wrong type in one field, so reading the file succeeds and turning it
        // into a profile fails. No data manager exists in this world, so nothing overwrites the
        // record before the next start.
        Storage::Of(*world).saves().Save("DataUser", nlohmann::json{{"gunLockDataList", "not a list"}});
    }
    auto world = MakeGameWorld(&dir.path());
    DataScene s = StartData(*world);
    ASSERT_TRUE(s.user->hasRecord());
    // The damaged record had no challenges at all, so 12 of them can only come from the catalogue.
    EXPECT_EQ(s.user->DataSave().gunChallengeList.size(), 12u);
    bool quarantined = false;
    // Other log lines are allowed; one error that names the record is enough.
    for (auto& l : world->trace().CapturedOf("log"))
        quarantined |=
            l["level"] == "error" && l["message"].get<std::string>().find("DataUser") != std::string::npos;
    EXPECT_TRUE(quarantined);
}

// Gives each test a new world without a data folder and a profile fresh from the catalogue. The
// scene holds plain pointers into the world, so they are valid only as long as the world is.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = MakeGameWorld();
        s = StartData(*world);
    }
    // A profile made by hand, as an older catalogue would have left it.
    void UseChallenges(std::vector<Challenge> challenges) {
        // Swaps the list inside the live record, so the next call on the block already sees it.
        s.user->DataSave().gunChallengeList = std::move(challenges);
    }
    std::unique_ptr<World> world;
    DataScene s;
};

TEST_F(ProfileTest, AGunThatNeedsThreeAdsUnlocksOnTheThird) {
    GunAsset* guns = world->assets().Get<GunAsset>();
    // Points into the catalogue's own list, so it holds only while that list is not resized.
    const GunData* three = nullptr;
    for (auto& g : guns->dataList)
        if (g.numberAds == 3) three = &g;
    ASSERT_NE(three, nullptr) << "the catalogue has a 3-ad gun";
    EXPECT_FALSE(s.user->IsUnlock(three->gunType));
    std::vector<std::pair<bool, int>> seen;
    for (int i = 0; i < 3; ++i) {
        bool unlocked = s.user->UnlockGun(three->gunType);
        seen.push_back({unlocked, s.user->GetNumberAds(three->gunType)});
    }
    // The first two calls only raise the count, to 1 and 2. The third unlocks the gun, after which
    // the count reads 0 and not 3.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, 1}, {false, 2}, {true, 0}}));
    EXPECT_TRUE(s.user->IsUnlock(three->gunType));
    EXPECT_EQ(s.user->DataSave().gunUnlockList.back(), three->gunType);
}

// The unlock list is not a set: a repeated unlock succeeds and adds a duplicate, so its size is
// not the number of different guns owned.
TEST_F(ProfileTest, UnlockingAnUnlockedGunAppendsItAgain) {
    size_t before = s.user->DataSave().gunUnlockList.size();
    EXPECT_TRUE(s.user->UnlockGun(GunType::Glock));
    EXPECT_EQ(s.user->DataSave().gunUnlockList.size(), before + 1);
}

TEST_F(ProfileTest, AGunMissingFromAnOlderProfileCountsAsUnlockedWithoutAChallenge) {
    auto& locks = s.user->DataSave().gunLockDataList;
    // In a fresh profile Desert is in the lock list and not in the unlock list. With its lock
    // entry gone it is in neither, and it still counts as unlocked: the missing lock decides, not
    // a place in the unlock list.
    std::erase_if(locks, [](auto& l) { return l.type == GunType::Desert; });
    std::erase_if(s.user->DataSave().gunChallengeList, [](auto& c) { return c.gunType == GunType::Desert; });
    EXPECT_TRUE(s.user->IsUnlock(GunType::Desert));
    EXPECT_EQ(s.user->GetChallengeData(GunType::Desert), nullptr);
    EXPECT_EQ(s.user->GetUnlockPieceID(GunType::Desert), -1);
}

TEST_F(ProfileTest, PieceRulesAndTheMachineGunModeUnlock) {
    auto challenge = [](GunType t, bool hasPiece, bool passed, int piece) {
        Challenge c;
        c.gunType = t;
        c.hasPiece = hasPiece;
        c.isPassed = passed;
        c.pieceID = piece;
        return c;
    };
    // One record for each state: a piece not yet won, a challenge won that carries no piece, and a
    // second piece to win. The 999 must never come back as a piece, since hasPiece is false.
    UseChallenges({challenge(GunType::Glock, true, false, 0), challenge(GunType::Beretta92, false, true, 999),
                   challenge(GunType::M1991, true, false, 3)});
    EXPECT_FALSE(s.user->IsUnlockMachineMode());
    EXPECT_EQ(s.user->GetUnlockPieceID(GunType::Glock), -1) << "an unwon piece";
    EXPECT_EQ(s.user->GetUnlockPieceID(GunType::Beretta92), -1) << "won, but no piece";
    EXPECT_TRUE(s.user->IsThisGunHasUnactivePiece(GunType::Glock));

    s.user->SaveChallengeData(challenge(GunType::Glock, true, true, 0));
    // 0 is a valid piece, which is why "none" is -1; test the result against -1, not for truth.
    EXPECT_EQ(s.user->GetUnlockPieceID(GunType::Glock), 0);
    EXPECT_FALSE(s.user->IsUnlockMachineMode()) << "one piece is still to win";

    world->trace().ClearCaptured();
    // Saving replaces the record of the same gun and never adds one. Desert has no record here,
    // and the three-gun list at the end confirms that none appeared.
    s.user->SaveChallengeData(challenge(GunType::Desert, true, true, 2));
    EXPECT_TRUE(world->trace().CapturedOf("save").empty()) << "no record for that gun: nothing stored";

    // Opens the mode although the M1991 piece was never won through a save of its own.
    s.user->UnlockMachineGunMode();
    EXPECT_TRUE(s.user->IsUnlockMachineMode());
    EXPECT_EQ(s.user->GetListGunChallenge(),
              (std::vector<GunType>{GunType::Glock, GunType::Beretta92, GunType::M1991}));
}

TEST(CatalogueTest, LookupsAndTheirLogs) {
    auto world = MakeGameWorld();
    GunAsset* guns = world->assets().Get<GunAsset>();
    GunMachineAsset* machines = world->assets().Get<GunMachineAsset>();
    ASSERT_TRUE(guns && machines);
    // The cast relies on the handgun types being numbered from 0 to kHandgunCount - 1 without
    // gaps.
    for (int t = 0; t < kHandgunCount; ++t) {
        const GunData* d = guns->GetData(static_cast<GunType>(t));
        ASSERT_NE(d, nullptr) << "handgun type " << t;
        // The challenge carries its own copy of the type, and the profile finds challenges by that
        // copy, so the two must agree.
        EXPECT_EQ(d->gunChallenge.challenge.gunType, d->gunType);
        EXPECT_GT(d->gunConfig.maxBullet, 0);
    }
    // The two catalogues treat a miss differently: the handgun one returns null in silence, the
    // machine-gun one also logs. The log is checked between the calls to pin each behaviour.
    EXPECT_EQ(guns->GetData(GunType::AK_47), nullptr);
    EXPECT_TRUE(world->trace().CapturedOf("log").empty());
    EXPECT_EQ(machines->GetData(GunType::Glock), nullptr);
    auto logs = world->trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["message"], "null data");
    EXPECT_EQ(machines->dataList.size(), 11u);
}

TEST(CatalogueTest, TheFirstOfTwoRecordsOfOneTypeWins) {
    GunAsset asset;
    asset.dataList.resize(2);
    asset.dataList[0].gunType = asset.dataList[1].gunType = GunType::Glock;
    asset.dataList[1].gunName = "second";
    // Compares addresses, since both records have the same type.
    EXPECT_EQ(asset.GetData(GunType::Glock), &asset.dataList[0]);
}

TEST(DataBlocksTest, LevelAndCurrencyRules) {
    auto world = MakeGameWorld();
    GameObject* go = MakeInactive(*world, "Data");
    auto* level = go->AddComponent<DataLevel>();
    auto* gold = go->AddComponent<DataCurrency>();
    auto* manager = go->AddComponent<DataManager>();
    manager->gameDatasList = {level, gold};
    go->SetActive(true);
    // From a fresh start, one pass moves the current level to 2, while the highest becomes 1, the
    // level just passed.
    level->PassLevel();
    EXPECT_EQ(level->CurrentLevelId(), 2);
    EXPECT_EQ(level->HighestLevelId(), 1);

    int calls = 0;
    // Counts notifications. Crediting 0 sends none, crediting 5 sends the first, the refused debit
    // of 6 sends none and leaves the balance at 5, and the debit of 5 sends the second.
    gold->OnValueChange = [&](CurrencyType, int, bool) { ++calls; };
    gold->Credit(CurrencyType::Gold, 0);
    EXPECT_EQ(calls, 0);
    gold->Credit(CurrencyType::Gold, 5);
    EXPECT_FALSE(gold->Debit(CurrencyType::Gold, 6));
    EXPECT_EQ(gold->GetCurrency(CurrencyType::Gold), 5);
    EXPECT_TRUE(gold->Debit(CurrencyType::Gold, 5));
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace brasslyn
