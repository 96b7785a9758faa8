// The fuzz targets under a seeded mutation loop, so every build runs them for a few seconds with any
// compiler: first every fixture (the seeds, and each input that once crashed or misbehaved), then
// mutations of them. BRASSLYN_FUZZ_ITERATIONS (default 150 a target) and BRASSLYN_FUZZ_SEED (1) set
// the run; `make fuzz` runs longer. A finding is written to a file named in the failure: add it to
// tests/fuzz/fixtures/TARGET/ as crash_WHAT once it is mended.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/fuzz/fuzz_targets.h"

namespace brasslyn::fuzz {
namespace {

namespace fs = std::filesystem;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Inputs too big to keep as files: made here.
std::vector<std::pair<std::string, std::string>> MadeFixtures(const std::string& target) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::vector<std::pair<std::string, std::string>> made = {{"made_deep_100000", deep}};
    if (target == "scenario_script")
        made.push_back(
            {"made_step_of_400KB", R"([{"screenshot": 5, "pad": ")" + std::string(400000, 'x') + "\"}]"});
    return made;
}

// Mutations that reach the interesting shapes: bytes changed, cut, repeated, and JSON pieces that
// stress types, numbers, nesting and text.
class Mutator {
  public:
    explicit Mutator(uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string input) {
        int rounds = 1 + Pick(4);
        for (int i = 0; i < rounds; ++i) MutateOnce(input);
        if (input.size() > 64 * 1024) input.resize(64 * 1024);
        return input;
    }

  private:
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    void MutateOnce(std::string& s) {
        static const char* const kPieces[] = {
            "[",
            "]",
            "{",
            "}",
            "\"",
            ",",
            ":",
            "null",
            "true",
            "1e308",
            "-1",
            "0.5",
            "4294967296",
            "2147483648",
            "-0",
            "1e-320",
            "\"x\"",
            "[0.5]",
            "{}",
            "[]",
            "\xff",
            "\xc3\x28",
            "\xed\xa0\x80",
            "\\u0000",
            "\\ud800",
            "18446744073709551616",
            "NaN",
            "\"prefab\": \"fuzz\"",
            "\"class\": \"GunAsset\"",
            "\"pivot\": ",
            "\"seconds\": 1e12",
            "\"wait\": ",
            "\"frames\": ",
            "\"load\": 7",
            "\"index\": -3",
            "\"background\": 1e13",
        };
        switch (Pick(s.empty() ? 1 : 7)) {
            case 0: {  // insert a piece
                std::string piece = kPieces[Pick(std::size(kPieces))];
                s.insert(Pick(s.size() + 1), piece);
                break;
            }
            case 1:  // flip a byte
                s[Pick(s.size())] ^= static_cast<char>(1 + Pick(255));
                break;
            case 2: {  // cut a range
                size_t at = Pick(s.size()), n = 1 + Pick(std::min<size_t>(16, s.size() - at));
                s.erase(at, n);
                break;
            }
            case 3: {  // repeat a range
                size_t at = Pick(s.size()), n = 1 + Pick(std::min<size_t>(32, s.size() - at));
                std::string part = s.substr(at, n);
                for (size_t k = 1 + Pick(8); k > 0; --k) s.insert(at, part);
                break;
            }
            case 4: {  // replace a number-looking run with a piece
                size_t at = s.find_first_of("0123456789", Pick(s.size()));
                if (at == std::string::npos) break;
                size_t end = s.find_first_not_of("0123456789.eE+-", at);
                s.replace(at, (end == std::string::npos ? s.size() : end) - at,
                          kPieces[Pick(std::size(kPieces))]);
                break;
            }
            case 5:  // a random byte anywhere
                s.insert(Pick(s.size() + 1), 1, static_cast<char>(Pick(256)));
                break;
            default: {  // truncate
                s.resize(Pick(s.size() + 1));
                break;
            }
        }
    }

    std::mt19937 random_;
};

class FuzzLoopTest : public ::testing::TestWithParam<Target> {
  protected:
    // Runs one input; an exception that gets out is a finding, kept in a file for a fixture.
    void RunOne(const std::string& label, const std::string& input) {
        try {
            GetParam().run(input);
        } catch (const std::exception& e) {
            Report(label, input, e.what());
        } catch (...) {
            Report(label, input, "an unknown exception");
        }
    }

    void Report(const std::string& label, const std::string& input, const std::string& what) {
        fs::path file = fs::temp_directory_path() / (std::string("brasslyn-fuzz-finding-") + GetParam().name +
                                                     "-" + std::to_string(findings_++) + ".bin");
        std::ofstream(file, std::ios::binary) << input;
        ADD_FAILURE() << GetParam().name << " (" << label << ") let out " << what << "; input kept in "
                      << file;
    }

    int findings_ = 0;
};

TEST_P(FuzzLoopTest, SurvivesFixturesAndMutations) {
    const Target& target = GetParam();
    std::vector<std::string> corpus;
    fs::path dir = fs::path(BRASSLYN_TEST_FIXTURES).parent_path() / "fuzz" / "fixtures" / target.name;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seeds in " << dir;
    for (const fs::path& file : files) {
        std::string input = ReadBytes(file);
        RunOne(file.filename().string(), input);
        if (input.size() <= 8 * 1024) corpus.push_back(std::move(input));
    }
    for (auto& [label, input] : MadeFixtures(target.name)) RunOne(label, input);

    const int iterations = EnvInt("BRASSLYN_FUZZ_ITERATIONS", 150);
    const int seconds = EnvInt("BRASSLYN_FUZZ_SECONDS", 0);  // when set, runs for this long instead
    const uint32_t seed = static_cast<uint32_t>(EnvInt("BRASSLYN_FUZZ_SEED", 1));
    Mutator mutator(seed);
    std::mt19937 choose(seed * 7919u);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int i = 0; seconds > 0 ? std::chrono::steady_clock::now() < until : i < iterations; ++i) {
        const std::string& base = corpus[std::uniform_int_distribution<size_t>(0, corpus.size() - 1)(choose)];
        std::string input = mutator.Mutate(base);
        RunOne("seed " + std::to_string(seed) + ", iteration " + std::to_string(i), input);
        if (i % 16 == 0 && corpus.size() < 512) corpus.push_back(std::move(input));
        if (findings_ > 5) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzLoopTest, ::testing::ValuesIn(Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasslyn::fuzz
