/*
 * Pairs each component with a plain save struct: the struct's Reflect lists what is stored, and
 * the component's own Reflect stays empty. Balances sit in a list indexed by CurrencyType, while
 * level progress is two counters and a list. Changes are meant to go through Credit, Debit and
 * PassLevel, which keep the callback or the highest level in step.
 */
#pragma once
// Two further data blocks of the framework: gold, and level progress. Each gets its record only
// when it is placed in the registry's list.
#include <functional>
#include <optional>
#include <vector>

#include "game/data/game_data.h"

namespace brasslyn {

// The value is the index into CurrencySave::dataList, so renumbering would attach stored balances
// to other currencies.
enum class CurrencyType : int32_t { Gold = 0 };

struct CurrencySave {
    std::vector<int32_t> dataList;
    template <class V>
    void Reflect(V& v) {
        v("dataList", dataList);
    }
};

class DataCurrency : public GameData {
    BRASSLYN_CLASS(DataCurrency, GameData)
  public:
    template <class V>
    void Reflect(V&) {}

    CurrencySave& DataSave() { return saveData; }
    // Receives the currency, the new balance rather than the change, and the caller's effect flag;
    // may stay empty.
    std::function<void(CurrencyType, int, bool)> OnValueChange;

    void NewData() override;
    void SaveData() override;
    void LoadData() override;
    // Judges the loaded copy, not the stored key: a record read with an empty list still counts as
    // no data, so NewData replaces it.
    bool HasData() override { return loaded && !saveData.dataList.empty(); }

    void Credit(CurrencyType type, int value, bool hasEffect = false, const char* source = "");
    bool Debit(CurrencyType type, int value, bool hasEffect = false, const char* reason = "");
    bool Enough(CurrencyType type, int value) const { return value <= GetCurrency(type); }
    bool Enough(uint8_t type, int value) const { return Enough(static_cast<CurrencyType>(type), value); }
    int GetCurrency(CurrencyType type) const;

    CurrencySave saveData;
    bool loaded = false;
};

struct LevelSaveData {
    int id = 0;
    int enemyLeft = 0;
    template <class V>
    void Reflect(V& v) {
        v("id", id);
        v("enemyLeft", enemyLeft);
    }
};

struct LevelSave {
    // Zero until a record exists; NewData starts play at 1.
    int currentLevel = 0;
    int highestLevel = 0;
    std::vector<LevelSaveData> dataList;
    template <class V>
    void Reflect(V& v) {
        v("currentLevel", currentLevel);
        v("highestLevel", highestLevel);
        v("dataList", dataList);
    }
};

class DataLevel : public GameData {
    BRASSLYN_CLASS(DataLevel, GameData)
  public:
    template <class V>
    void Reflect(V&) {}

    LevelSave& GetLevelSave() { return levelSave; }
    int CurrentLevelId() const { return levelSave.currentLevel; }
    int HighestLevelId() const { return levelSave.highestLevel; }

    void NewData() override;
    void SaveData() override;
    void LoadData() override;
    int GetCurrentLevel() const { return levelSave.currentLevel; }
    void PassLevel();

    LevelSave levelSave;
};

}  // namespace brasslyn
