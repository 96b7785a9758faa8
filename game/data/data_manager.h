#pragma once
// The one place the game finds its data: the catalogue assets and the data blocks. It runs the
// load-or-create pass when it is created and saves every block on pause-to-background and quit.
#include <string>
#include <vector>

#include "engine/persist/save_store.h"
#include "engine/persist/storage.h"
#include "game/base/mono_singleton.h"
#include "game/data/game_asset.h"
#include "game/data/game_data.h"

namespace brasslyn {

class DataManager : public MonoSingleton<DataManager> {
    BRASSLYN_CLASS(DataManager, MonoSingleton<DataManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("assetsList", assetsList);
        v("gameDatasList", gameDatasList);
    }

    std::vector<AssetRef<GameAsset>> assetsList;
    std::vector<Ref<GameData>> gameDatasList;

    void Initiate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The first entry whose class is exactly T, or nothing.
    template <class T>
    T* GetAsset() {
        for (auto& a : assetsList) {
            if (!a) {
                Debug::LogError("Missing GameAsset: {}", T::StaticClass().name);
                return nullptr;
            }
            if (&a->Class() == &T::StaticClass()) return static_cast<T*>(a.get());
        }
        return nullptr;
    }
    template <class T>
    T* GetData() {
        for (auto& d : gameDatasList) {
            if (!d) {
                Debug::LogError("Missing GameData: {}", T::StaticClass().name);
                return nullptr;
            }
            if (&d->Class() == &T::StaticClass()) return static_cast<T*>(d.get());
        }
        return nullptr;
    }

    template <class T>
    void SaveData(const std::string& key, const T& value) {
        Storage::Of(world()).saves().SaveRecord(key, value);
    }
    // False when nothing usable is stored under key; out is then unchanged.
    template <class T>
    bool LoadData(const std::string& key, T& out) {
        return Storage::Of(world()).saves().LoadRecord(key, out);
    }
    bool HasData(const std::string& key);

    void LoadAllData();
    void SaveAllData();
    void DeleteAllData();
};

}  // namespace brasslyn
