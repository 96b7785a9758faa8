/*
 * Keeps preferences in memory over the prefs table: rows are read once at construction, and the
 * getters answer from values_ without touching the database. A set or delete tries its SQL
 * statement at once; if that fails, the change goes into pending_, one entry per key, until Flush
 * replays the batch in a single transaction. Memory changes whether or not the write worked, so
 * readers see the newest value even while the file cannot be written.
 */
#include "engine/persist/preferences.h"

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/text_guard.h"
#include "engine/persist/persist_log.h"

namespace brasslyn {

namespace {

// Indexed by Value::index(), so the order must match the variant's alternatives: a float has index
// 1 and is stored as "float". The constructor compares against the same words, so renaming one
// would make rows already stored unreadable.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Invalid UTF-8 must not make the trace hook throw, so it is replaced in the text.
std::string JsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Preferences::Preferences(Database& db) : db_(db) {
    Statement select = db_.Prepare("SELECT key, type, value FROM prefs");
    int rc;
    while ((rc = select.Step("Loading preferences")) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        std::string type = select.ColumnText(1);
        int storage = select.ColumnType(2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            std::int64_t value = select.ColumnInt(2);
            // A bare cast would wrap a number too big for int. A stored 3000000000 is above
            // 2147483647, so it falls through to the warning and the key stays absent.
            if (std::in_range<int>(value)) {
                values_[key] = static_cast<int>(value);
                continue;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(select.ColumnDouble(2));
            continue;
        } else if (type == "float" && storage == SQLITE_NULL) {
            values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
            continue;
        } else if (type == "string" && storage == SQLITE_TEXT) {
            values_[key] = select.ColumnText(2);
            continue;
        }
        // Left in the table untouched: nothing stored is destroyed, it is only not used.
        PersistLogWarning(
            fmt::format("Ignoring stored preference '{}' of type '{}' with an unreadable value", key, type));
    }
}

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void Preferences::Set(const std::string& key, Value value) {
    if (db_.TryToWrite() && WriteValue(key, value)) {
        // An older value left here by a failed attempt would otherwise be replayed by Flush over
        // the newer one just written.
        pending_.erase(key);
    } else {
        pending_[key] = value;
    }
    // Done before onSet runs, so a callback that reads the key gets the new value. The hook fires
    // after failed writes too.
    values_[key] = value;
    if (!onSet) return;
    std::string text;
    if (const int* i = std::get_if<int>(&value)) {
        text = JsonText(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Shortest text that reads back as the same float; JSON has no NaN or infinity.
        text = std::isfinite(*f) ? fmt::format("{}", *f) : "null";
    } else {
        text = JsonText(std::get<std::string>(value));
    }
    onSet(key, text);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // get_if gives null for another alternative and nothing is converted, so a stored float 2.0
    // read here yields defaultValue, not 2.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

bool Preferences::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    if (db_.TryToWrite() && WriteDelete(key)) {
        pending_.erase(key);
    } else {
        // nullopt marks a deletion still to be done. Without the entry the old row would stay in
        // the table and be loaded again at the next start.
        pending_[key] = std::nullopt;
    }
}

void Preferences::DeleteAll() {
    values_.clear();
    // The wipe supersedes earlier unwritten changes; replaying them would bring deleted keys back.
    pending_.clear();
    pendingDeleteAll_ = !(db_.TryToWrite() && WriteDeleteAll());
}

bool Preferences::Flush() {
    if (!pendingDeleteAll_ && pending_.empty()) return true;
    if (!db_.TryToWrite()) return false;
    Transaction transaction(db_);
    if (!transaction.Active()) return false;
    // The wipe has to come before the replay. After a failed DeleteAll and then a failed
    // SetInt("a", 1), this order leaves a = 1; the reverse would delete it.
    if (pendingDeleteAll_ && !WriteDeleteAll()) return false;
    for (const auto& [key, value] : pending_) {
        bool written = value ? WriteValue(key, *value) : WriteDelete(key);
        if (!written) return false;
    }
    if (!transaction.Commit()) return false;
    // Cleared only once the commit succeeded, so each failure return above keeps the whole batch
    // for another try.
    pendingDeleteAll_ = false;
    pending_.clear();
    return true;
}

nlohmann::ordered_json Preferences::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        // A float is widened to double here, so 0.1f dumps as 0.10000000149011612 although onSet
        // reports 0.1.
        nlohmann::ordered_json& slot = out[key];
        std::visit(
            [&slot](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    slot = ValidUtf8(v);  // a stored string may hold any bytes
                else
                    slot = v;
            },
            value);
    }
    return out;
}

bool Preferences::WriteValue(const std::string& key, const Value& value) {
    Statement insert = db_.Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    insert.Bind(1, key).Bind(2, kTypeNames[value.index()]);
    if (const int* i = std::get_if<int>(&value)) {
        insert.Bind(3, static_cast<std::int64_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        insert.Bind(3, static_cast<double>(*f));
    } else {
        insert.Bind(3, std::string_view(std::get<std::string>(value)));
    }
    return insert.Run(fmt::format("Saving preference '{}'", key));
}

bool Preferences::WriteDelete(const std::string& key) {
    Statement remove = db_.Prepare("DELETE FROM prefs WHERE key = ?1");
    remove.Bind(1, key);
    return remove.Run(fmt::format("Deleting preference '{}'", key));
}

bool Preferences::WriteDeleteAll() {
    return db_.Prepare("DELETE FROM prefs").Run("Deleting all preferences");
}

}  // namespace brasslyn
