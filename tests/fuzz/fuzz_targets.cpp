/*
 * Feeds arbitrary bytes to the readers that take data from outside: scenario scripts, content
 * files, saved records, and remote config with the desktop settings. Each target goes on past
 * parsing and uses what was read, so bad values that parse well still meet the code behind. The
 * targets check no results: a finding is a crash or an exception that gets out, and rejected input
 * simply returns. Worlds are built anew for each input, while files go to one scratch folder per
 * process, so a target must clear or overwrite what the last input left there.
 */
#include "tests/fuzz/fuzz_targets.h"
#include "engine/persist/save_store.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/content_check.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/persist/preferences.h"
#include "engine/persist/storage.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "game/data/data_user.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/remote_config_values.h"

namespace brasslyn::fuzz {

namespace fs = std::filesystem;

namespace {

constexpr int kScriptFrames = 30;  // a script runs this many frames at most: enough to reach every step kind

// One scratch folder per process, removed at exit.
const fs::path& Scratch() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "brasslyn-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern must be a writable string and
        // holds the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Scratch(), ec);
        });
        return fs::path(pattern);
    }();
    return dir;
}

// Creates missing parent folders and truncates, so a short input never keeps the tail of a longer
// one before it. The length is passed along, so zero bytes are written too.
void Write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 4x4 PNG's signature and size, enough for the content loader.
const std::string kTinyPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04", 24);

}  // namespace

void ScenarioScript(std::string_view input) {
    // The two flags turn exceptions off and allow comments. Broken JSON comes back as a discarded
    // value, and a script that Validate objects to also ends here.
    nlohmann::json steps = nlohmann::json::parse(input, nullptr, false, true);
    if (steps.is_discarded() || ScenarioRunner::Validate(steps)) return;
    World world;
    world.trace().Open("/dev/null");
    ScenarioHooks hooks;
    hooks.quit = [&world] { world.SendApplicationQuit(); };
    InstallScenarioHooks(world, hooks);
    // Has to come after InstallScenarioHooks, which could set it again, and before the runner is
    // given the hooks.
    hooks.screenshot = nullptr;  // no files from a fuzzer
    ScenarioRunner runner(world, std::move(steps), hooks);
    // Ends when the script is done, when it asks to quit, or at the frame limit, so a step with a
    // huge wait can't hold up the loop.
    for (int frame = 0; frame < kScriptFrames && runner.BeforeFrame(); ++frame) {
        world.StepFixed();
        if (world.quitRequested()) break;
    }
    (void)runner.error();
}

void ContentFile(std::string_view input) {
    // The same bytes as each kind of document the loader reads, beside a minimal valid build.
    const fs::path root = Scratch() / "content";
    std::error_code ec;
    // Each input starts from an empty folder, so a result depends on that input alone. The error
    // code form does not throw when the removal fails.
    fs::remove_all(root, ec);
    Write(root / "scenes/build.json", R"([{"index": 0, "name": "Start", "file": "scenes/start.json"},
                                          {"index": 1, "name": "Fuzz", "file": "scenes/fuzz.json"}])");
    // The start scene is valid and refers to the prefab "fuzz", so the fuzzed prefab is reached
    // through a reference as well as by its own file.
    Write(root / "scenes/start.json",
          R"({"objects": [{"name": "Thing", "children": [{"prefab": "fuzz"}]}]})");
    Write(root / "scenes/fuzz.json", input);
    Write(root / "prefabs/fuzz.json", input);
    Write(root / "data/fuzz.json", input);
    Write(root / "art/body.png", kTinyPng);
    Write(root / "art/sprites.json", input);
    std::vector<ContentError> errors;
    auto lib = ContentLibrary::Load(root.string(), errors);
    std::vector<ContentError> checked = CheckContent(lib);
    // Building the message is part of the test, since it may quote the odd bytes.
    for (const ContentError& e : checked) (void)e.ToString();
}

void SavedRecord(std::string_view input) {
    World world;
    world.MakeCurrent();
    world.trace().Open("/dev/null");  // every log line also goes to the trace, dumped as JSON
    Storage& storage = Storage::Of(world);
    Database& db = storage.database();
    // The input is bound as a parameter, so it is stored as data and can't change the SQL. The key
    // is the one loaded below.
    db.Prepare("INSERT OR REPLACE INTO saves(key, json, updated_at) VALUES('DataUser', ?1, 'then')")
        .Bind(1, input)
        .Run("planting a record");
    db.Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES('fuzz', 'string', ?1)")
        .Bind(1, input)
        .Run("planting a preference");
    // The record is loaded from the planted bytes and then saved, so the dump below sees what the
    // save wrote. The JSON library's dump throws on invalid UTF-8 by default, so bad text that got
    // this far would be a finding.
    DataSaveUser record;
    storage.saves().HasKey("DataUser");
    storage.saves().LoadRecord("DataUser", record);
    storage.saves().SaveRecord("DataUser", record);
    (void)AllRecords(storage).dump();
    (void)Preferences(db).ToJson().dump();
}

void RemoteConfigDocument(std::string_view input) {
    std::string text(input), error;
    auto values = ParseRemoteConfigDocument(text, error);
    if (values) {
        RemoteConfigValues remote;
        remote.SetDefaults({{"ads_interval_android", 15}, {"appOpenAds", 1}});
        remote.Fetched(*values);
        remote.Activate();
        // Every key is read both as a number and as text, whatever its type, so the conversions
        // that don't fit are tried too.
        for (const auto& [key, value] : *values) {
            (void)remote.GetNumber(key);
            (void)remote.GetString(key);
        }
    }
    // The desktop's own settings file is read the same careful way.
    Write(Scratch() / "settings/platform.json", input);
    (void)DesktopSettings::Load(Scratch() / "settings");
}

// The fuzz loop uses each name as the fixture folder and as the test's suffix. A new target
// therefore needs a folder of that name with at least one seed, and a name of letters, digits and
// underscores.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"scenario_script", ScenarioScript},
        {"content_file", ContentFile},
        {"saved_record", SavedRecord},
        {"remote_config", RemoteConfigDocument},
    };
    return targets;
}

}  // namespace brasslyn::fuzz
