#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace brasslyn {

struct AppOptions {
    bool headless = false;
    std::string script;
    std::string recordPath;  // --record: the windowed game's play, written as a scenario script
    std::string tracePath;
    std::string stateOutPath;
    std::string dataDir;
    std::string contentDir;
    uint64_t seed = 1;
    bool verbose = false;
    bool checkContent = false;
    bool realtime = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --width or --height was on the command line
    int readyFd = -1;        // --ready-fd: one byte is written here once the first frame is out
};

// Parses the command line. Returns the exit code to stop with (0 for --help/--version, 2 for a bad
// option), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out);

int RunApp(const AppOptions& options);

// A --seed value: decimal digits for a number from 0 to 2^64-1; nothing for anything else.
std::optional<uint64_t> ParseSeed(const std::string& text);

}  // namespace brasslyn
