/*
 * Bundles the database with its two stores and connects them to a world's trace and to the
 * player's notice. Of creates an in-memory set on first use, while Open puts one on a folder in
 * its place; both then call Attach, because new stores start without callbacks.
 */
#include "engine/persist/storage.h"

#include "engine/persist/save_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace brasslyn {

// Member order matters: prefs and saves keep references to db, and prefs queries it while being
// constructed, so db must be built first and destroyed last.
struct Storage::Impl {
    Database db;
    Preferences prefs;
    SaveStore saves;
    explicit Impl(const std::filesystem::path& dir) : db(dir), prefs(db), saves(db) {}
    Impl() : db(Database::OpenInMemory()), prefs(db), saves(db) {}
};

Storage& Storage::Of(World& world) {
    Storage& s = world.Service<Storage>();
    if (!s.impl_) {
        s.impl_ = std::make_shared<Impl>();
        s.Attach(world);
    }
    return s;
}

void Storage::Open(World& world, const std::filesystem::path& dataDir) {
    // References taken earlier from prefs(), saves() or database() belong to the previous Impl and
    // must be fetched again.
    impl_ = std::make_shared<Impl>(dataDir);
    Attach(world);
}

void Storage::Attach(World& world) {
    world_ = &world;
    World* w = &world;
    Database& db = impl_->db;
    // Trouble met while opening came before onTrouble was set, so it is picked up here.
    if (db.trouble() != Database::Trouble::None) Notify(Database::PlainWords(db.trouble()));
    db.onTrouble = [this](const std::string& text) { Notify(text); };
    impl_->prefs.onSet = [w](const std::string& key, const std::string& valueJson) {
        w->trace().Emit("pref", [&](Trace::Json& j) {
            j["key"] = key;
            j["value"] = Trace::Json::parse(valueJson, nullptr, false);
        });
    };
    impl_->saves.onSave = [w](const std::string& key) {
        w->trace().Emit("save", [&](Trace::Json& j) { j["key"] = key; });
    };
}

void Storage::SetNoticeSink(std::function<void(const std::string& text)> sink) {
    noticeSink_ = std::move(sink);
    if (!notice_.empty() && !noticeDelivered_ && noticeSink_) {
        // Marked as delivered so that a sink set later does not repeat the notice.
        noticeDelivered_ = true;
        noticeSink_(notice_);
    }
}

void Storage::Notify(const std::string& text) {
    if (!notice_.empty()) return;  // once a run
    notice_ = text;
    if (world_) world_->trace().Emit("storage", [&](Trace::Json& j) { j["notice"] = text; });
    if (noticeSink_) {
        noticeDelivered_ = true;
        noticeSink_(text);
    }
}

Preferences& Storage::prefs() {
    return impl_->prefs;
}
SaveStore& Storage::saves() {
    return impl_->saves;
}
Database& Storage::database() {
    return impl_->db;
}

}  // namespace brasslyn
