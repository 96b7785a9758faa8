/*
 * Groups what is known about a gun model into nested records, each listing its fields in Reflect
 * so that authored content can fill them. GunAsset holds the handguns and GunMachineAsset the
 * machine guns; both are found by class through DataManager and searched by GunType. A new profile
 * is derived from these records: numberAds decides what starts locked, and the challenge templates
 * are copied. Player progress belongs in that profile, not here.
 */
#pragma once
// The read-only catalogue records of every gun model, authored in content/data.
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/media.h"
#include "engine/content/template_ref.h"
#include "engine/core/game_object.h"
#include "game/data/challenge.h"
#include "game/data/game_asset.h"

namespace brasslyn {

// The defaults stand when authored content sets no value.
struct GunConfig {
    int maxBullet = 30;
    float fireRate = 0.2f;
    template <class V>
    void Reflect(V& v) {
        v("maxBullet", maxBullet);
        v("fireRate", fireRate);
    }
};

// Clips start null, so a model may lack some of them; code that plays one must allow for that.
struct GunSound {
    const AudioClip* shootClip = nullptr;
    const AudioClip* emptyClip = nullptr;
    const AudioClip* lockClip = nullptr;
    const AudioClip* reloadOut = nullptr;
    const AudioClip* reloadIn = nullptr;
    template <class V>
    void Reflect(V& v) {
        v("shootClip", shootClip);
        v("emptyClip", emptyClip);
        v("lockClip", lockClip);
        v("reloadOut", reloadOut);
        v("reloadIn", reloadIn);
    }
};

// Every field is text, including year, mass and length, so nothing here can be compared or
// calculated with directly. gunType is also a string here, unlike the enum key of the same name in
// GunData.
struct GunInfo {
    std::string manufacturer, year, gunType, mass, length, cartridge;
    template <class V>
    void Reflect(V& v) {
        v("manufacturer", manufacturer);
        v("year", year);
        v("gunType", gunType);
        v("mass", mass);
        v("length", length);
        v("cartridge", cartridge);
    }
};

// The pictures of a piece in its two states. The pieceID that DataUser::GetUnlockPieceID reports
// comes from the Challenge beside this record, not from here, so the two should be authored alike.
struct PieceInfo {
    int pieceID = 0;
    const Sprite* activeSprite = nullptr;
    const Sprite* inactiveSprite = nullptr;
    template <class V>
    void Reflect(V& v) {
        v("pieceID", pieceID);
        v("activeSprite", activeSprite);
        v("inactiveSprite", inactiveSprite);
    }
};

// Only the challenge half is copied into the profile; the piece's pictures stay in the catalogue.
struct GunChallenge {
    Challenge challenge;
    PieceInfo pieceInfo;
    template <class V>
    void Reflect(V& v) {
        v("challenge", challenge);
        v("pieceInfo", pieceInfo);
    }
};

struct GunData {
    // The key for lookups here and in the profile. The nested challenge has its own gunType, which
    // must be the same, because the profile finds results by that one.
    GunType gunType = GunType::Astra_900_gold;
    std::string firstName;
    std::string gunName;
    // Ads needed to open the gun. At 0 or less a new profile has it unlocked; at 2 it starts
    // locked and the second watched ad opens it.
    int numberAds = 0;
    TemplateRef<GameObject> gunPf;  // the gun controller template, built when first read
    const Sprite* sprite = nullptr;
    const Sprite* BulletSprite = nullptr;
    const Sprite* spriteTutorial = nullptr;
    GunConfig gunConfig;
    GunSound gunSound;
    GunInfo gunInfo;
    GunChallenge gunChallenge;
    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("firstName", firstName);
        v("gunName", gunName);
        v("numberAds", numberAds);
        v("gunPf", gunPf);
        v("sprite", sprite);
        v("BulletSprite", BulletSprite);
        v("spriteTutorial", spriteTutorial);
        v("gunConfig", gunConfig);
        v("gunSound", gunSound);
        v("gunInfo", gunInfo);
        v("gunChallenge", gunChallenge);
    }
};

// A machine gun's magazine or belt size and fire rate: the same two fields as a handgun's.
using GunMachineConfig = GunConfig;

struct GunMachineInfo {
    std::string manufacturer, year;
    template <class V>
    void Reflect(V& v) {
        v("manufacturer", manufacturer);
        v("year", year);
    }
};

// The machine-gun counterpart of GunData. It has no challenge, so machine guns add nothing to the
// profile's challenge list, and it has one shot clip in place of a GunSound.
struct GunMachineData {
    // The first machine-gun value, so an entry left at its default is still not taken for a
    // handgun.
    GunType gunType = GunType::AK_47;
    const Sprite* GunSprite = nullptr;
    std::string firstName;
    std::string gunName;
    // Same rule as GunData::numberAds, but counted against the profile's separate machine-gun
    // lists.
    int numberAds = 0;
    TemplateRef<GameObject> gunPf;  // the machine-gun controller template, built when first read
    Ref<GameObject> spriteObj;      // the picture object of the selection screen
    const Sprite* BulletSprite = nullptr;
    GunMachineConfig gunConfig;
    const AudioClip* shootClip = nullptr;
    GunMachineInfo gunInfo;
    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("GunSprite", GunSprite);
        v("firstName", firstName);
        v("gunName", gunName);
        v("numberAds", numberAds);
        v("gunPf", gunPf);
        v("spriteObj", spriteObj);
        v("BulletSprite", BulletSprite);
        v("gunConfig", gunConfig);
        v("shootClip", shootClip);
        v("gunInfo", gunInfo);
    }
};

class GunAsset : public GameAsset {
    BRASSLYN_CLASS(GunAsset, GameAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("dataList", dataList);
    }
    // Its order sets the order of the lists in a new profile. Keep one record per type: GetData
    // finds only the first, while NewData would add an entry for each.
    std::vector<GunData> dataList;
    // The first record of that type, or nothing (no log).
    const GunData* GetData(GunType type) const;
};

class GunMachineAsset : public GameAsset {
    BRASSLYN_CLASS(GunMachineAsset, GameAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("dataList", dataList);
    }
    // Searched in order like the handgun list; each type should appear once.
    std::vector<GunMachineData> dataList;
    // The first record of that type, or nothing with the error "null data".
    const GunMachineData* GetData(GunType type) const;
};

}  // namespace brasslyn
