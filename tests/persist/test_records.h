/*
 * Supplies sample records for the persistence tests. Each record hands its field names and
 * references to a visitor through one Reflect template, so a single list serves to write, read or
 * merely name the fields. Profile nests the other records, FilledProfile fills one with awkward
 * values, and the defaulted equality lets a test compare whole records after a round trip.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brasslyn::persist_test {

// The values have gaps, so a number such as 1 lies in range without naming a type.
enum class GunType : int { kPistol = 0, kRevolver = 3, kRifle = 7 };

struct GunLockData {
    GunType type = GunType::kPistol;
    bool isLock = true;
    int adsWatched = 0;

    // The names given here are the stored keys, in stored order. A member left out would still
    // count in operator== but would not survive a round trip.
    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("isLock", isLock);
        v("adsWatched", adsWatched);
    }
    bool operator==(const GunLockData&) const = default;
};

struct ChallengeRecord {
    GunType gunType = GunType::kPistol;
    float maxTime = 60.0f;
    float bestTime = 0.0f;
    bool hasPiece = false;
    int pieceID = -1;
    bool isPassed = false;

    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("maxTime", maxTime);
        v("bestTime", bestTime);
        v("hasPiece", hasPiece);
        v("pieceID", pieceID);
        v("isPassed", isPassed);
    }
    bool operator==(const ChallengeRecord&) const = default;
};

struct Settings {
    bool soundOn = true;
    double sensitivity = 1.0;

    template <class V>
    void Reflect(V& v) {
        v("soundOn", soundOn);
        v("sensitivity", sensitivity);
    }
    bool operator==(const Settings&) const = default;
};

// Uses every supported field type at least once.
struct Profile {
    std::string playerName = "Player";
    int coins = 100;
    std::int64_t lastPlayed = 0;
    std::uint8_t level = 1;
    Settings settings;
    std::vector<GunLockData> gunLockDatas;
    std::vector<ChallengeRecord> challenges;
    // vector<bool> hands out proxy objects instead of bool references, so a visitor cannot treat
    // its elements like those of other vectors.
    std::vector<bool> tutorialSeen;
    std::map<std::string, int> counters;
    // JSON object keys are strings, so enum and int keys cannot serve as such unconverted.
    std::map<GunType, GunLockData> favourites;
    std::map<int, std::string> slotNames;

    template <class V>
    void Reflect(V& v) {
        v("playerName", playerName);
        v("coins", coins);
        v("lastPlayed", lastPlayed);
        v("level", level);
        v("settings", settings);
        v("gunLockDatas", gunLockDatas);
        v("challenges", challenges);
        v("tutorialSeen", tutorialSeen);
        v("counters", counters);
        v("favourites", favourites);
        v("slotNames", slotNames);
    }
    bool operator==(const Profile&) const = default;
};

// A profile with a non-default value in every field.
inline Profile FilledProfile() {
    Profile p;
    p.playerName = "Zoë \"the\" Gunsmith";
    // Spelled in two steps because 2147483648 does not fit a 32-bit int.
    p.coins = -2147483647 - 1;
    p.lastPlayed = 9007199254740993;  // not representable as a double
    p.level = 255;
    p.settings = {false, 0.3333333333333333};
    for (int i = 0; i < 24; ++i) {
        // Entry 3, for example, is a rifle with isLock true and adsWatched 21.
        p.gunLockDatas.push_back({i % 2 ? GunType::kRifle : GunType::kRevolver, i % 3 == 0, i * 7});
    }
    for (int i = 0; i < 12; ++i) {
        p.challenges.push_back({GunType::kRifle, 30.5f + i, 1.0f / (i + 3), i % 2 == 0, 100 + i, i % 4 == 1});
    }
    p.tutorialSeen = {true, false, true};
    // The slash and the tilde are the two characters that JSON Pointer paths must escape.
    p.counters = {{"shots", 12345}, {"a/b~c", -1}};
    p.favourites = {{GunType::kRevolver, {GunType::kRevolver, false, 3}}, {GunType::kRifle, {}}};
    // Covers a negative key, and 2 against 10, which sort the other way round as text.
    p.slotNames = {{-4, "minus four"}, {2, "two"}, {10, "ten"}};
    return p;
}

// Collects the field names a Reflect member declares, in order.
struct NameCollector {
    std::vector<std::string> names;
    template <class T>
    void operator()(std::string_view name, T&) {
        names.emplace_back(name);
    }
};

}  // namespace brasslyn::persist_test
