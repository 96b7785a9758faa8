// The stores take part in every run: opened on the data folder, answering the scenario's "pref"
// and "saved" steps, and dumping records and preferences into the final state.
#include "engine/core/text_guard.h"
#include "engine/core/world.h"
#include "engine/persist/save_store.h"
#include "engine/persist/storage.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"

namespace brasslyn {

nlohmann::ordered_json AllRecords(Storage& storage) {
    // Read as stored, so the fields keep their declared order.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Statement st = storage.database().Prepare("SELECT key, json FROM saves ORDER BY key");
    while (st.Valid() && st.Step("listing saved records") == 100 /* SQLITE_ROW */) {
        std::string text = st.ColumnText(1);
        if (CheckJsonDepth(text)) continue;  // quarantined when the game loads it; never dumped
        auto record = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!record.is_discarded()) out[st.ColumnText(0)] = std::move(record);
    }
    return out;
}

namespace {

std::optional<std::string> SetPref(World& world, const std::string& key, const nlohmann::json& value) {
    Preferences& prefs = Storage::Of(world).prefs();
    if (value.is_number_integer())
        prefs.SetInt(key, value.get<int>());
    else if (value.is_number_float())
        prefs.SetFloat(key, value.get<float>());
    else if (value.is_string())
        prefs.SetString(key, value.get<std::string>());
    else if (value.is_null())
        prefs.DeleteKey(key);
    else
        return "preference \"" + key + "\" takes an integer, a number, a string or null";
    return std::nullopt;
}

const bool kRegistered = [] {
    RunParticipants& p = Participants();
    p.open.push_back(
        [](World& world, const std::string& dataDir) { Storage::Of(world).Open(world, dataDir); });
    p.hooks.push_back([](World& world, ScenarioHooks& hooks) {
        hooks.setPref = [&world](const std::string& key, const nlohmann::json& value) {
            return SetPref(world, key, value);
        };
        hooks.setRecord = [&world](const std::string& key,
                                   const nlohmann::json& record) -> std::optional<std::string> {
            if (Storage::Of(world).saves().Save(key, record)) return std::nullopt;
            return "the saved record \"" + key + "\" could not be written";
        };
    });
    p.state.push_back([](World& world, nlohmann::ordered_json& state) {
        Storage& s = Storage::Of(world);
        state["records"] = AllRecords(s);
        state["prefs"] = s.prefs().ToJson();
    });
    return true;
}();

}  // namespace
}  // namespace brasslyn
