// Scripts and options a run cannot honour fail at once with one line naming the step (or option) and
// exit 1 (script) or 2 (option), instead of being skipped, wrapping round, running for ever or crashing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/scenario/run_binary.h"

namespace brasslyn {
namespace {

using testing::RunBrasslyn;
using testing::TempDir;

struct HostileCase {
    // Becomes the test's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string script;
    // Added to the command line as it stands, so the case does its own quoting: SeedEmpty has to
    // write '' to pass an empty argument.
    std::string options;
    int exitCode;
    std::string message;  // what the one line says
    // Failures print the name alone; printing every field would put scripts of up to 400,000
    // characters in the report.
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {};

// Each case runs the real binary on its own temporary folder, which holds both the script and the
// data directory, so no case sees what another one stored.
TEST_P(HostileInputTest, OneLineAndAnExitCode) {
    const HostileCase& c = GetParam();
    TempDir dir("hostile");
    testing::WriteText(dir.path() / "script.json", c.script);
    auto r = RunBrasslyn("--headless --script '" + (dir / "script.json") + "' --data-dir '" + (dir / "data") +
                         "' " + c.options);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    std::vector<std::string> lines = testing::Lines(r.output);
    // An assertion, because the checks below read the first line. The cut at 2000 characters keeps
    // the report readable when a run prints without end.
    ASSERT_EQ(lines.size(), 1u) << r.output.substr(0, 2000);
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    // LongStepIsQuotedShort has a step of over 400,000 characters, so a line below 400 proves that
    // the quote was cut.
    EXPECT_LT(lines[0].size(), 400u) << "the step is quoted whole";
}

// A script that runs, so in the seed cases only the option can be at fault.
const std::string kOk = R"([{"frames": 1}])";
const std::string kSeedError = "brasslyn: --seed takes a whole number from 0 to 18446744073709551615";

// Several values sit just past a limit: 2147483648 is 2^31, 4294967296 is 2^32 and would wrap to 0
// in 32 bits, 1e39 is above the largest float (about 3.4e38), and 18446744073709551616 is 2^64.
// The second case begins with a valid step, so its "step 2 (" also fixes that steps are counted
// from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInputTest,
    ::testing::Values(
        HostileCase{"Wait1e308", R"([{"wait": 1e308}])", "", 1,
                    "step 1 ({\"wait\":1e+308}): \"wait\" takes from 0"},
        HostileCase{"Wait9e12", R"([{"frames": 1}, {"wait": 9.3e12}])", "", 1, "step 2 ("},
        HostileCase{"WaitPast32Bits", R"([{"wait": 2147483648}])", "", 1,
                    "\"wait\" takes from 0 to 86400 seconds"},
        HostileCase{"FramesPast32Bits", R"([{"frames": 4294967296}])", "", 1,
                    "\"frames\" takes a count from 0 to"},
        HostileCase{"DragSeconds1e12", R"([{"drag": {"screen": [1, 1]}, "by": [5, 5], "seconds": 1e12}])", "",
                    1, "\"seconds\" takes from 0 to 86400 seconds"},
        HostileCase{"Background1e13", R"([{"platform": {"background": 1e13}}])", "", 1,
                    "\"background\" takes from 0 to"},
        HostileCase{"ShakeHuge", R"([{"shake": 1e39}])", "", 1, "\"shake\" takes an acceleration"},
        HostileCase{"LoadIndexPast32Bits", R"([{"load": 4294967296}])", "", 1,
                    "\"load\" takes a build index"},
        HostileCase{"ScriptNested100000", std::string(100000, '[') + std::string(100000, ']'), "", 1,
                    "the script nests deeper than 64 levels"},
        HostileCase{"LongStepIsQuotedShort",
                    R"([{"key": "home", "pad": ")" + std::string(400000, 'x') + "\"}]", "", 1,
                    "...): the only key is \"back\""},
        HostileCase{"SeedNegative", kOk, "--seed -1", 2, kSeedError},
        HostileCase{"SeedEmpty", kOk, "--seed ''", 2, kSeedError},
        HostileCase{"SeedPast64Bits", kOk, "--seed 18446744073709551616", 2, kSeedError},
        HostileCase{"SeedNotANumber", kOk, "--seed 12abc", 2, kSeedError}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of SeedPast64Bits: 2^64 - 1 must still pass, so a range check that is one too
// strict or a signed parse fails here.
TEST(HostileInputTest, LargestSeedIsAccepted) {
    TempDir dir("seed");
    testing::WriteText(dir.path() / "script.json", kOk);
    auto r = RunBrasslyn("--headless --script '" + (dir / "script.json") + "' --data-dir '" + (dir / "data") +
                         "' --seed 18446744073709551615");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace brasslyn
