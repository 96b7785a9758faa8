#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/persist/database.h"
#include "engine/persist/json_record.h"
#include "engine/persist/record_text_writer.h"

namespace brasslyn {

// Saved records as JSON text (table saves). Each Save is one transaction that replaces the whole
// record, so a kill at any moment leaves the old or the new value, never a mix.
//
// A stored record that cannot be used (not JSON, or the wrong shape for the caller) is moved to the
// quarantine table with the reason, logged at error level, and from then on reported as absent.
class SaveStore {
  public:
    explicit SaveStore(Database& db) : db_(db) {}

    // False when the record could not be written (logged); the stored value is then unchanged.
    bool Save(const std::string& key, const nlohmann::json& value);
    // nullopt when there is no usable record.
    std::optional<nlohmann::json> Load(const std::string& key);
    bool HasKey(const std::string& key);
    bool Delete(const std::string& key);

    // Moves the stored record to quarantine in one transaction and logs
    // "Damaged save record 'KEY' moved to quarantine: REASON". False if there was no such record.
    bool Quarantine(const std::string& key, const std::string& reason);

    // A struct with a Reflect member, stored with its fields in declared order. The text is written
    // into a buffer kept between saves; a string that is not UTF-8 takes the tree path, which mends it.
    template <JsonRecord T>
    bool SaveRecord(const std::string& key, const T& record) {
        text_.clear();
        if (!AppendRecordText(text_, record)) text_ = DumpForStore(key, RecordToJson(record));
        return SaveText(key, text_);
    }

    // False when absent. A record of the wrong shape is quarantined and reported absent; `out` is then
    // left as it was. Fields missing from the stored record keep the value they have in `out`.
    template <JsonRecord T>
    bool LoadRecord(const std::string& key, T& out) {
        std::optional<nlohmann::json> json = Load(key);
        if (!json) return false;
        T record = out;
        std::string error;
        if (!RecordFromJson(*json, record, error)) {
            Quarantine(key, error);
            return false;
        }
        out = std::move(record);
        return true;
    }

    // Called after each successful save with its key.
    std::function<void(const std::string& key)> onSave;

  private:
    // The stored text; nullopt when absent (a NULL record is quarantined).
    std::optional<std::string> LoadText(const std::string& key);
    bool SaveText(const std::string& key, const std::string& text);

    // Strings with invalid UTF-8 cannot be stored as JSON; rather than lose the whole save, the bad
    // bytes are replaced and the problem is logged.
    template <class Json>
    static std::string DumpForStore(const std::string& key, const Json& json) {
        try {
            return json.dump();
        } catch (const nlohmann::json::exception& e) {
            LogInvalidText(key, e.what());
            return json.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    static void LogInvalidText(const std::string& key, std::string_view what);

    Database& db_;
    std::string text_;  // the record being saved; its capacity is kept from save to save
    std::string what_;  // "Saving record 'KEY'", for the log when the write fails
};

}  // namespace brasslyn
