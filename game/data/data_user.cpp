/*
 * Builds, stores and queries the player's profile. NewData derives it from the two gun catalogues:
 * each model goes on either the unlocked list or the locked list, and each handgun's challenge
 * template is copied in. Afterwards the ad count needed is still read from the catalogue, while
 * the profile holds only the ads watched so far. Handguns and machine guns have separate lists but
 * share the Unlock routine. Changes made through the setters and unlock methods are saved at once.
 */
#include "game/data/data_user.h"

#include <algorithm>

#include "engine/core/register.h"
#include "game/data/data_manager.h"
#include "game/data/gun_catalogue.h"

namespace brasslyn {

BRASSLYN_REGISTER(DataUser)

namespace {
// The result points into the list passed in, so it must not be kept across an erase or a reload.
const GunLockData* FindLock(const std::vector<GunLockData>& locks, GunType type) {
    for (auto& l : locks)
        if (l.type == type) return &l;
    return nullptr;
}
}  // namespace

void DataUser::SaveData() {
    if (!saveData) return;
    if (DataManager* dm = DataManager::Instance(world())) dm->SaveData(GetName(), *saveData);
}

void DataUser::LoadData() {
    DataSaveUser loaded;
    DataManager* dm = DataManager::Instance(world());
    if (dm && dm->LoadData(GetName(), loaded))
        saveData = std::move(loaded);
    else
        saveData.reset();
}

void DataUser::NewData() {
    DataSaveUser record;
    // Set here because a plain DataSaveUser starts with music off.
    record.isMusic = true;
    record.isSound = true;
    DataManager* dm = DataManager::Instance(world());
    if (GunAsset* guns = dm ? dm->GetAsset<GunAsset>() : nullptr) {
        for (const GunData& g : guns->dataList) {
            // A price of zero or less means free from the start; any other model starts locked
            // with no ads watched.
            if (g.numberAds <= 0)
                record.gunUnlockList.push_back(g.gunType);
            else
                record.gunLockDataList.emplace_back(g.gunType);
            // Copied so that results can change in the profile while the catalogue's template
            // stays as authored. This happens for free and locked guns alike.
            record.gunChallengeList.push_back(g.gunChallenge.challenge.Clone());
        }
    }
    if (GunMachineAsset* guns = dm ? dm->GetAsset<GunMachineAsset>() : nullptr) {
        for (const GunMachineData& g : guns->dataList) {
            if (g.numberAds <= 0)
                record.gunMachineUnlockList.push_back(g.gunType);
            else
                record.gunMachineLockDataList.emplace_back(g.gunType);
        }
    }
    // The record is installed only when complete, and before SaveData, which writes nothing while
    // saveData is empty.
    saveData = std::move(record);
    SaveData();
}

void DataUser::SetMusic(bool on) {
    if (!saveData) return;
    saveData->isMusic = on;
    SaveData();
}

void DataUser::SetNoAd(bool on) {
    if (!saveData) return;
    saveData->isNoAd = on;
    SaveData();
}

bool DataUser::IsUnlock(GunType type) const {
    // The lock list decides, not the unlocked list: a type without a lock entry, or a profile not
    // yet loaded, reads as unlocked.
    return !saveData || !FindLock(saveData->gunLockDataList, type);
}

bool DataUser::IsMachineGunUnlock(GunType type) const {
    return !saveData || !FindLock(saveData->gunMachineLockDataList, type);
}

// Counts one watched ad and returns true once the gun is open. With required 3, the first two
// calls store 1 and 2 and return false; the third reaches 3, moves the type to the unlocked list
// and returns true.
bool DataUser::Unlock(std::vector<GunLockData>& locks, std::vector<GunType>& unlocked, GunType type,
                      int required) {
    auto it = std::find_if(locks.begin(), locks.end(), [&](auto& l) { return l.type == type; });
    if (it == locks.end()) {
        unlocked.push_back(type);
        SaveData();
        return true;
    }
    it->numberAds += 1;
    if (it->numberAds < required) {
        // Partial progress is saved too, so ads already watched survive a restart.
        SaveData();
        return false;
    }
    unlocked.push_back(type);
    locks.erase(it);
    SaveData();
    return true;
}

// Each call stands for one watched ad. The requirement is looked up afresh, so a changed catalogue
// price applies to guns that are already partly paid for.
bool DataUser::UnlockGun(GunType type) {
    if (!saveData) return false;
    DataManager* dm = DataManager::Instance(world());
    GunAsset* guns = dm ? dm->GetAsset<GunAsset>() : nullptr;
    const GunData* data = guns ? guns->GetData(type) : nullptr;
    // A gun the catalogue no longer has needs one more ad, never zero.
    int required = data ? data->numberAds : 1;
    return Unlock(saveData->gunLockDataList, saveData->gunUnlockList, type, required);
}

bool DataUser::UnlockMachineGun(GunType type) {
    if (!saveData) return false;
    DataManager* dm = DataManager::Instance(world());
    GunMachineAsset* guns = dm ? dm->GetAsset<GunMachineAsset>() : nullptr;
    const GunMachineData* data = guns ? guns->GetData(type) : nullptr;
    int required = data ? data->numberAds : 1;
    return Unlock(saveData->gunMachineLockDataList, saveData->gunMachineUnlockList, type, required);
}

// Ads watched so far, not ads remaining; 0 also covers an unlocked gun and a missing profile.
int DataUser::GetNumberAds(GunType type) const {
    const GunLockData* l = saveData ? FindLock(saveData->gunLockDataList, type) : nullptr;
    return l ? l->numberAds : 0;
}

int DataUser::GetMachineGunNumberAds(GunType type) const {
    const GunLockData* l = saveData ? FindLock(saveData->gunMachineLockDataList, type) : nullptr;
    return l ? l->numberAds : 0;
}

Challenge* DataUser::GetChallengeData(GunType type) {
    if (!saveData) return nullptr;
    for (auto& c : saveData->gunChallengeList)
        if (c.gunType == type) return &c;
    return nullptr;
}

void DataUser::SaveChallengeData(const Challenge& challenge) {
    Challenge* existing = GetChallengeData(challenge.gunType);
    // Results are only replaced, never added: a gun without an entry in the profile is ignored and
    // nothing is written.
    if (!existing) return;
    *existing = challenge;
    SaveData();
}

int DataUser::GetUnlockPieceID(GunType type) {
    Challenge* c = GetChallengeData(type);
    if (!c) return -1;
    // Both flags are needed: a passed challenge without a piece gives -1, as does a piece not yet
    // won.
    return c->hasPiece && c->isPassed ? c->pieceID : -1;
}

std::vector<GunType> DataUser::GetListGunChallenge() const {
    std::vector<GunType> out;
    if (saveData)
        for (auto& c : saveData->gunChallengeList) out.push_back(c.gunType);
    return out;
}

bool DataUser::IsThisGunHasUnactivePiece(GunType type) {
    if (!saveData) return false;
    for (auto& c : saveData->gunChallengeList)
        if (c.gunType == type && c.hasPiece && !c.isPassed) return true;
    return false;
}

// Open once no piece is left to win. Challenges without a piece don't count, so a list with none
// of them unpassed, or an empty list, gives true.
bool DataUser::IsUnlockMachineMode() const {
    if (!saveData) return false;
    for (auto& c : saveData->gunChallengeList)
        if (c.hasPiece && !c.isPassed) return false;
    return true;
}

void DataUser::UnlockMachineGunMode() {
    DataManager* dm = DataManager::Instance(world());
    GunAsset* guns = dm ? dm->GetAsset<GunAsset>() : nullptr;
    if (!guns) return;
    for (const GunData& g : guns->dataList) {
        Challenge* c = GetChallengeData(g.gunType);
        if (c && c->hasPiece) {
            // Works on a copy so that the change goes through SaveChallengeData, which writes the
            // profile once for each gun.
            Challenge won = *c;
            won.isPassed = true;
            SaveChallengeData(won);
        }
    }
}

}  // namespace brasslyn
