#pragma once
// The world's stores: one database in the data folder holding the preferences and the saved
// records. A world whose stores were never opened on a folder gets an in-memory database, so
// tests and tools need no disk.
#include <filesystem>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/persist/preferences.h"

namespace brasslyn {

class World;
class Database;
class SaveStore;  // engine/persist/save_store.h

class Storage {
  public:
    static Storage& Of(World& world);
    // Opens (or reopens) the database in dataDir; preference writes and saves are traced.
    void Open(World& world, const std::filesystem::path& dataDir);

    Preferences& prefs();
    SaveStore& saves();
    Database& database();
    bool isOpen() const { return impl_ != nullptr; }

  private:
    struct Impl;
    void Attach(World& world);
    std::shared_ptr<Impl> impl_;
    World* world_ = nullptr;
};

}  // namespace brasslyn

namespace brasslyn {
// Every saved record by key, as stored.
nlohmann::ordered_json AllRecords(Storage& storage);
}  // namespace brasslyn
