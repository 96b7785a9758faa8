/*
 * Writes records as JSON text by key and checks that text again on the way back. Save and
 * SaveRecord both end in SaveText, which replaces the row and then calls onSave. Load takes the
 * text from LoadText, checks its depth and parses it; a record that fails a step is handed to
 * Quarantine, and the caller sees it as absent.
 */
#include "engine/persist/save_store.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/core/text_guard.h"
#include "engine/persist/persist_log.h"

namespace brasslyn {

bool SaveStore::Save(const std::string& key, const nlohmann::json& value) {
    return SaveText(key, DumpForStore(key, value));
}

bool SaveStore::SaveText(const std::string& key, const std::string& text) {
    // While the file cannot be written (told to the player once), each save is a retry.
    if (!db_.TryToWrite()) return false;
    Statement insert = db_.Prepare(
        "INSERT OR REPLACE INTO saves(key, json, updated_at) "
        "VALUES(?1, ?2, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))");
    insert.Bind(1, key).BindUnowned(2, text);
    // Built in a member so that its capacity is reused instead of a new message being allocated
    // for each save.
    what_.assign("Saving record '").append(key).append("'");
    if (!insert.Run(what_)) return false;
    if (onSave) onSave(key);
    return true;
}

std::optional<std::string> SaveStore::LoadText(const std::string& key) {
    bool isNull;
    std::string text;
    {
        // The block ends the select before Quarantine deletes from the same table. NULL is noted
        // separately from the text because an empty string is a different case: it is returned,
        // and Load then rejects it as invalid JSON.
        Statement select = db_.Prepare("SELECT json FROM saves WHERE key = ?1");
        select.Bind(1, key);
        if (select.Step(fmt::format("Loading record '{}'", key)) != SQLITE_ROW) return std::nullopt;
        isNull = select.ColumnType(0) == SQLITE_NULL;
        text = select.ColumnText(0);
    }
    if (isNull) {
        Quarantine(key, "the record is NULL");
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> SaveStore::Load(const std::string& key) {
    std::optional<std::string> text = LoadText(key);
    if (!text) return std::nullopt;
    if (auto deep = CheckJsonDepth(*text)) {
        Quarantine(key, "not accepted: " + *deep);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Quarantine(key, fmt::format("not valid JSON: {}", e.what()));
        return std::nullopt;
    }
}

// Can change the database, since a damaged record is moved by the Load call. Sound text is only
// scanned by accept, with no tree built. The shape is not checked, so a record found here may
// still be refused by LoadRecord.
bool SaveStore::HasKey(const std::string& key) {
    std::optional<std::string> text = LoadText(key);
    if (!text) return false;
    // A damaged record is reported absent here too; Load() quarantines it with the parser's message.
    return (!CheckJsonDepth(*text) && nlohmann::json::accept(*text)) || Load(key).has_value();
}

bool SaveStore::Delete(const std::string& key) {
    Statement remove = db_.Prepare("DELETE FROM saves WHERE key = ?1");
    remove.Bind(1, key);
    return remove.Run(fmt::format("Deleting record '{}'", key));
}

bool SaveStore::Quarantine(const std::string& key, const std::string& reason) {
    if (!db_.TryToWrite()) {
        // Nothing is moved in a file that cannot be written; the record is still reported absent.
        PersistLogError(fmt::format("Damaged save record '{}' left in place (the file cannot be written): {}",
                                    key, reason));
        return false;
    }
    Transaction transaction(db_);
    if (!transaction.Active()) return false;
    // Copying inside SQL moves the stored text without passing it through this program. The copy
    // and the delete share one transaction, so the record cannot end up in both tables or in
    // neither.
    Statement copy = db_.Prepare(
        "INSERT INTO quarantine(key, json, reason, quarantined_at) "
        "SELECT key, json, ?2, strftime('%Y-%m-%dT%H:%M:%fZ', 'now') FROM saves WHERE key = ?1");
    copy.Bind(1, key).Bind(2, reason);
    std::string what = fmt::format("Quarantining record '{}'", key);
    if (!copy.Run(what)) return false;
    // No row was copied, so there is no record under this key and nothing to delete or log.
    if (db_.Changes() == 0) return false;
    Statement remove = db_.Prepare("DELETE FROM saves WHERE key = ?1");
    remove.Bind(1, key);
    if (!remove.Run(what) || !transaction.Commit()) return false;
    PersistLogError(fmt::format("Damaged save record '{}' moved to quarantine: {}", key, reason));
    return true;
}

void SaveStore::LogInvalidText(const std::string& key, std::string_view what) {
    PersistLogError(
        fmt::format("Record '{}' holds text that is not UTF-8; bad bytes replaced: {}", key, what));
}

}  // namespace brasslyn
