/*
 * Holds fetched values back until Activate, so reads stay stable in between. Both getters look
 * keys up through Find and convert what it returns.
 */
#include "platform/remote_config_values.h"

#include <cstdlib>

namespace brasslyn {

bool RemoteConfigValues::Activate() {
    if (!fetchedNew_) return false;
    fetchedNew_ = false;
    // Compared before the copy: fetching identical values again gives false. The whole map is
    // replaced, so a key absent from the new fetch falls back to its default.
    bool changed = active_ != fetched_;
    active_ = fetched_;
    return changed;
}

const nlohmann::json* RemoteConfigValues::Find(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

std::optional<double> RemoteConfigValues::GetNumber(const std::string& key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (v->is_number()) return v->get<double>();
    if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The entire string must parse: "12" gives 12, "12px" gives nothing.
        if (!s.empty() && end == s.c_str() + s.size()) return d;
    }
    return std::nullopt;
}

std::optional<std::string> RemoteConfigValues::GetString(const std::string& key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    // Other types come back as JSON text, such as "true".
    return v->is_string() ? v->get<std::string>() : v->dump();
}

}  // namespace brasslyn
