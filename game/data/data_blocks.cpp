/*
 * Keeps the gold balance and the level counters in memory and moves them to and from storage
 * through DataManager, each record under its block's class name. The registry's pass calls
 * LoadData first, and NewData only when HasData then says no. Credit and Debit change memory and
 * announce the new balance, leaving the write to SaveData, while PassLevel saves at once.
 */
#include "game/data/data_blocks.h"

#include "engine/core/register.h"
#include "game/data/data_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(DataCurrency)
BRASSLYN_REGISTER(DataLevel)

void DataCurrency::NewData() {
    saveData = CurrencySave{};
    saveData.dataList.push_back(0);
    loaded = true;
    SaveData();
}

void DataCurrency::SaveData() {
    if (DataManager* dm = DataManager::Instance(world())) dm->SaveData(GetName(), saveData);
}

void DataCurrency::LoadData() {
    CurrencySave record;
    DataManager* dm = DataManager::Instance(world());
    // A missing manager or a failed read leaves loaded false, so HasData answers no and the pass
    // creates a new record.
    loaded = dm && dm->LoadData(GetName(), record);
    saveData = loaded ? record : CurrencySave{};
}

void DataCurrency::Credit(CurrencyType type, int value, bool hasEffect, const char*) {
    if (value == 0) return;
    size_t index = static_cast<size_t>(type);
    while (saveData.dataList.size() <= index) saveData.dataList.push_back(0);
    saveData.dataList[index] += value;
    if (OnValueChange) OnValueChange(type, saveData.dataList[index], hasEffect);
}

// The balance is checked before anything changes: with 50 held, 60 returns false and 50 returns
// true, leaving 0.
bool DataCurrency::Debit(CurrencyType type, int value, bool hasEffect, const char*) {
    if (!Enough(type, value)) return false;
    size_t index = static_cast<size_t>(type);
    while (saveData.dataList.size() <= index) saveData.dataList.push_back(0);
    saveData.dataList[index] -= value;
    if (OnValueChange) OnValueChange(type, saveData.dataList[index], hasEffect);
    return true;
}

int DataCurrency::GetCurrency(CurrencyType type) const {
    size_t index = static_cast<size_t>(type);
    return index < saveData.dataList.size() ? saveData.dataList[index] : 0;
}

void DataLevel::NewData() {
    levelSave = LevelSave{};
    levelSave.currentLevel = 1;
    levelSave.highestLevel = 0;
    SaveData();
}

void DataLevel::SaveData() {
    if (DataManager* dm = DataManager::Instance(world())) dm->SaveData(GetName(), levelSave);
}

void DataLevel::LoadData() {
    LevelSave record;
    DataManager* dm = DataManager::Instance(world());
    if (dm && dm->LoadData(GetName(), record)) levelSave = record;
}

void DataLevel::PassLevel() {
    // With currentLevel 3 and highestLevel 5, the 5 stays and play moves to 4; a new record goes
    // from 1 and 0 to 2 and 1.
    if (levelSave.currentLevel > levelSave.highestLevel) levelSave.highestLevel = levelSave.currentLevel;
    levelSave.currentLevel += 1;
    SaveData();
}

}  // namespace brasslyn
