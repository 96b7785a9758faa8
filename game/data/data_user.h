/*
 * Splits the profile into a plain record, DataSaveUser, and the component that guards access to
 * it. The record sits in an optional, filled by LoadData or NewData, and most queries answer with
 * a fixed fallback while it is empty. Locks, unlocks and challenges are matched by GunType, not by
 * position, so catalogue order doesn't matter to them.
 */
#pragma once
// The player's profile: unlocked guns, ads watched towards locked ones, every handgun's challenge
// result, and the music and sound flags. Stored under "DataUser" after every change.
#include <vector>

#include "game/data/challenge.h"
#include "game/data/game_data.h"
#include "game/data/gun_type.h"

namespace brasslyn {

// One locked gun and the ads watched for it. The entry's presence is what makes the gun locked; it
// is erased when the gun opens.
struct GunLockData {
    GunType type = GunType::Astra_900_gold;
    int numberAds = 0;
    GunLockData() = default;
    explicit GunLockData(GunType t) : type(t) {}
    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("numberAds", numberAds);
    }
};

// These are the defaults of an empty record, not of a new player: NewData turns music on before
// the first save.
struct DataSaveUser {
    bool isNoAd = false;
    bool isMusic = false;
    bool isSound = true;
    std::vector<GunType> gunUnlockList;
    std::vector<GunType> gunMachineUnlockList;
    std::vector<GunLockData> gunLockDataList;
    std::vector<GunLockData> gunMachineLockDataList;
    // One entry per handgun record in the catalogue at the time NewData ran; machine guns have
    // none.
    std::vector<Challenge> gunChallengeList;
    template <class V>
    void Reflect(V& v) {
        v("isNoAd", isNoAd);
        v("isMusic", isMusic);
        v("isSound", isSound);
        v("gunUnlockList", gunUnlockList);
        v("gunMachineUnlockList", gunMachineUnlockList);
        v("gunLockDataList", gunLockDataList);
        v("gunMachineLockDataList", gunMachineLockDataList);
        v("gunChallengeList", gunChallengeList);
    }
};

class DataUser : public GameData {
    BRASSLYN_CLASS(DataUser, GameData)
  public:
    // Empty because the profile is written as its own record by SaveData, not as part of the
    // component.
    template <class V>
    void Reflect(V&) {}

    // The record in memory; empty before the load-or-create pass.
    DataSaveUser& DataSave() { return *saveData; }
    // Check this before DataSave, which dereferences the optional and has no fallback.
    bool hasRecord() const { return saveData.has_value(); }

    void SaveData() override;
    void LoadData() override;
    void NewData() override;

    bool HasSound() const { return saveData && saveData->isSound; }
    bool HasMusic() const { return saveData && saveData->isMusic; }
    void SetMusic(bool on);
    bool HasNoAd() const { return saveData && saveData->isNoAd; }
    void SetNoAd(bool on);

    bool IsUnlock(GunType type) const;
    bool IsMachineGunUnlock(GunType type) const;
    bool UnlockGun(GunType type);
    bool UnlockMachineGun(GunType type);
    int GetNumberAds(GunType type) const;
    int GetMachineGunNumberAds(GunType type) const;

    // Null when no entry matches. The pointer leads into the stored list, so LoadData and NewData
    // invalidate it, and edits through it are not saved until SaveData runs.
    Challenge* GetChallengeData(GunType type);
    void SaveChallengeData(const Challenge& challenge);
    int GetUnlockPieceID(GunType type);
    std::vector<GunType> GetListGunChallenge() const;
    bool IsThisGunHasUnactivePiece(GunType type);
    bool IsUnlockMachineMode() const;
    void UnlockMachineGunMode();

    std::optional<DataSaveUser> saveData;

  private:
    // Shared by both gun families; the caller passes matching lists from saveData, so the record
    // must already exist.
    bool Unlock(std::vector<GunLockData>& locks, std::vector<GunType>& unlocked, GunType type, int required);
};

}  // namespace brasslyn
