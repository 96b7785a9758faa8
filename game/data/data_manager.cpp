/*
 * Drives each data block through load, create or update, and then its own Initiate, and later
 * saves the blocks together. Blocks call back into this manager to reach storage, so it must be
 * findable through Instance while the pass runs.
 */
#include "game/data/data_manager.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(GameData)
BRASSLYN_REGISTER(DataManager)

bool GameData::HasData() {
    DataManager* dm = DataManager::Instance(world());
    return dm && dm->HasData(GetName());
}

Routine GameData::ProcessData() {
    co_await NextFrame{};
}

void DataManager::Initiate() {
    // The list may grow while the pass runs; walk it by index up to its current length.
    for (size_t i = 0; i < gameDatasList.size(); ++i) {
        GameData* block = gameDatasList[i].get();
        if (!block) continue;
        // Loading comes before HasData because a block may answer from what it has just loaded, as
        // DataCurrency does.
        block->LoadData();
        if (!block->HasData()) {
            block->NewData();
        } else if (block->HasUpdateData()) {
            block->UpdateData();
            Debug::LogError("{} has Update!!", block->GetName());
        }
        block->Initiate();
    }
}

bool DataManager::HasData(const std::string& key) {
    return Storage::Of(world()).saves().HasKey(key);
}

void DataManager::LoadAllData() {
    for (auto& d : gameDatasList)
        if (d) d->LoadData();
}

void DataManager::SaveAllData() {
    for (auto& d : gameDatasList)
        if (d) d->SaveData();
}

void DataManager::DeleteAllData() {
    // Keys are not removed: NewData overwrites the record, and a block that doesn't override it
    // keeps what it has.
    for (auto& d : gameDatasList)
        if (d) d->NewData();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

void DataManager::OnApplicationQuit() {
    SaveAllData();
    MonoSingleton<DataManager>::OnApplicationQuit();
}

}  // namespace brasslyn
