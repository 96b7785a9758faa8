#pragma once
// The value side of remote configuration, shared by the desktop service and the fake: in-app
// defaults, the last fetched values and the active ones, read as numbers or strings.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace brasslyn {

class RemoteConfigValues {
  public:
    void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) { defaults_ = defaults; }
    // A fetch brought these values; they become active at the next Activate.
    void Fetched(const std::map<std::string, nlohmann::json>& values) {
        fetched_ = values;
        fetchedNew_ = true;
    }
    // True when newly fetched values were made active and differ from the ones before.
    bool Activate();
    // Active value, else the default; strings that hold a number read as that number.
    std::optional<double> GetNumber(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;

  private:
    const nlohmann::json* Find(const std::string& key) const;
    std::map<std::string, nlohmann::json> defaults_, fetched_, active_;
    bool fetchedNew_ = false;
};

}  // namespace brasslyn
