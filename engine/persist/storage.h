#pragma once
// The world's stores: one database in the data folder holding the preferences and the saved
// records. A world whose stores were never opened on a folder gets an in-memory database, so
// tests and tools need no disk.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

    // Where the player is told, once a run, that progress cannot be saved (plain words). A notice
    // found before a sink is set waits for it; the platform sets one that shows a toast.
    void SetNoticeSink(std::function<void(const std::string& text)> sink);
    // The notice of this run, if any; empty while progress is being saved.
    const std::string& notice() const { return notice_; }

  private:
    struct Impl;
    void Attach(World& world);
    void Notify(const std::string& text);
    std::shared_ptr<Impl> impl_;
    World* world_ = nullptr;
    std::function<void(const std::string&)> noticeSink_;
    std::string notice_;
    bool noticeDelivered_ = false;
};

}  // namespace brasslyn

namespace brasslyn {
// Every saved record by key, as stored.
nlohmann::ordered_json AllRecords(Storage& storage);
}  // namespace brasslyn
