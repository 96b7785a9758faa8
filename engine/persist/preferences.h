#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "engine/persist/database.h"

namespace brasslyn {

// Key-value preferences (table prefs). Each value has one type: int, float or string; reading a key
// with another type's getter returns the default.
//
// Write-through: every Set/Delete updates the in-memory map and is written at once as one small
// transaction, so a value the game has set survives the process being killed a moment later. A write
// that fails (disk full, file locked) is kept in memory and retried by Flush(), which the game also
// calls on pause and quit.
class Preferences {
  public:
    // Loads every stored preference.
    explicit Preferences(Database& db);

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes whatever earlier writes could not, in one transaction. True when the database holds
    // exactly what this object holds.
    bool Flush();

    // Every preference as a JSON object, for the final-state dump.
    nlohmann::ordered_json ToJson() const;

    // Called after each Set with the key and the value as JSON text (42, 0.5, "text").
    std::function<void(const std::string& key, const std::string& valueAsJsonText)> onSet;

  private:
    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    bool WriteValue(const std::string& key, const Value& value);
    bool WriteDelete(const std::string& key);
    bool WriteDeleteAll();

    Database& db_;
    std::map<std::string, Value, std::less<>> values_;
    // Writes not yet in the database: a value, or nullopt for a deletion. Applied after pendingDeleteAll_.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
};

}  // namespace brasslyn
