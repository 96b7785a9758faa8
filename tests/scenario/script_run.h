#pragma once
// A scenario played by the built game: the trace read back as events, and a helper that writes a
// script, plays it on a data folder and returns its trace and final state.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/scenario/run_binary.h"

namespace brasslyn::testing {

inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Plays `script` as dir/NAME.json on the data folder `data`; the run must exit 0.
inline std::pair<std::vector<nlohmann::json>, nlohmann::json> PlayScript(const std::filesystem::path& dir,
                                                                         const std::filesystem::path& data,
                                                                         const std::string& name,
                                                                         const nlohmann::json& script) {
    auto file = dir / (name + ".json");
    std::ofstream(file) << script.dump();
    auto trace = dir / (name + ".jsonl");
    auto state = dir / (name + "-state.json");
    RunResult r = RunBrasslyn("--headless --script '" + file.string() + "' --trace '" + trace.string() +
                              "' --state-out '" + state.string() + "' --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(state);
    return {ReadTrace(trace), nlohmann::json::parse(in, nullptr, false)};
}

}  // namespace brasslyn::testing
