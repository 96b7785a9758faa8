// The only file that includes CLI11 (it is slow to compile).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>

#include "app/app_options.h"

namespace brasslyn {

// Decimal digits only: no sign, no blanks, nothing past 64 bits.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    // The largest seed, 18446744073709551615, has 20 digits, so longer text is refused before the
    // loop, even when its extra digits are leading zeros.
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before the multiplication, because unsigned arithmetic would wrap silently. With
        // value 1844674407370955161, a last digit of 5 passes, since (UINT64_MAX - 5) / 10 equals
        // value; a 6 lowers that quotient by one and is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& out) {
    // Most options are bound straight to fields of out, so one that is not given keeps its default
    // from AppOptions.
    CLI::App cli{"Brasslyn: a gun simulator. Pick a handgun or a machine gun and work it part by part."};
    cli.set_version_flag("--version", std::string("brasslyn ") + BRASSLYN_VERSION);
    cli.add_flag("--headless", out.headless, "Run without a window or sound card (needs --script)");
    cli.add_option("--script", out.script, "Play a scenario script (a JSON array of steps)")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", out.recordPath,
                   "Record the play in the window as a scenario script that '--headless --script' replays");
    cli.add_option("--trace", out.tracePath, "Write what a player perceives, one JSON object a line");
    cli.add_option("--state-out", out.stateOutPath, "Write the final state as JSON");
    cli.add_option("--data-dir", out.dataDir, "Where the saved data lives (default: the XDG data folder)");
    cli.add_option("--content", out.contentDir, "The baked content folder");
    // Taken as text so that ParseSeed alone decides what counts as a number.
    std::string seed;
    cli.add_option("--seed", seed, "Seed for everything random, so a script replays the same (0 to 2^64-1)");
    cli.add_flag("--verbose", out.verbose, "Show the game's log from the first line");
    cli.add_flag("--check-content", out.checkContent,
                 "Load every content file, list every problem, and exit");
    cli.add_flag("--realtime", out.realtime, "Pace a headless run at real time");
    cli.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    cli.add_option("--width", out.width, "Window (or headless screen) width in pixels")
        ->check(CLI::Range(320, 16384));
    cli.add_option("--height", out.height, "Window (or headless screen) height in pixels")
        ->check(CLI::Range(240, 16384));
    // The default of -1 means no signal; the check keeps a negative descriptor from being given by
    // hand.
    cli.add_option("--ready-fd", out.readyFd,
                   "Write one byte to this open file descriptor and close it once the first frame is "
                   "out (for launchers and benchmarks)")
        ->check(CLI::NonNegativeNumber);
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand first; otherwise --help would be reported as a bad option with code 2. For these
    // two, cli.exit prints the text and returns 0.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brasslyn: %s (see --help)\n", e.what());
        return 2;
    }
    // Counts the options instead of comparing sizes, so --width 1280 counts as given although it
    // equals the default.
    out.sizeGiven = cli.count("--width") > 0 || cli.count("--height") > 0;
    if (cli.count("--seed") > 0) {
        std::optional<uint64_t> parsed = ParseSeed(seed);
        if (!parsed) {
            // At most 40 characters of the refused text are quoted, which keeps the message short.
            std::fprintf(stderr,
                         "brasslyn: --seed takes a whole number from 0 to 18446744073709551615, not \"%s\"\n",
                         seed.substr(0, 40).c_str());
            return 2;
        }
        out.seed = *parsed;
    }
    // Rules that join two options wait until parsing is done, when both values are known whatever
    // their order on the command line.
    if (out.headless && !out.recordPath.empty()) {
        std::fprintf(stderr, "brasslyn: --record records play in a window; it does not go with --headless\n");
        return 2;
    }
    if (out.headless && out.script.empty()) {
        std::fprintf(stderr, "brasslyn: --headless needs --script FILE\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace brasslyn
