// Tests for the soundbake synthesiser (tools/soundbake/synth.h) and the shipped gunshot recipes.
#include "tools/soundbake/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The recipes in the source tree (the fixtures folder's neighbour), wherever the tests run from.
const std::filesystem::path kSounds =
    std::filesystem::path(BRASSLYN_TEST_FIXTURES).parent_path().parent_path() / "content" / "sounds";

std::vector<float> bake_file(const std::string& rel) {
    std::ifstream in(kSounds / rel);
    EXPECT_TRUE(in.good()) << "cannot open " << (kSounds / rel);
    return soundbake::render(soundbake::parse_recipe(json::parse(in)));
}

double db(double x) {
    return 20.0 * std::log10(std::max(x, 1e-9));
}

double peak(const std::vector<float>& s, double from_s, double to_s) {
    const auto a = static_cast<std::size_t>(from_s * soundbake::kSampleRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to_s * soundbake::kSampleRate));
    double p = 0.0;
    for (std::size_t i = a; i < b; ++i) p = std::max(p, static_cast<double>(std::abs(s[i])));
    return p;
}

// Seconds until the 10 ms peak level stays below `level_db` for good.
double time_below(const std::vector<float>& s, double level_db) {
    const double win = 0.01;
    double last_loud = 0.0;
    for (double t = 0.0; t < static_cast<double>(s.size()) / soundbake::kSampleRate; t += win) {
        if (db(peak(s, t, t + win)) >= level_db) last_loud = t + win;
    }
    return last_loud;
}

std::string error_path(const std::string& recipe) {
    try {
        soundbake::parse_recipe(json::parse(recipe));
    } catch (const soundbake::RecipeError& e) {
        return e.path() + " | " + e.what();
    }
    return "no error";
}

TEST(Soundbake, HandgunShotHasCrackBodyAndDecayingTail) {
    const auto s = bake_file("handgun/Beretta92_shot.json");
    const double pk = peak(s, 0.0, 10.0);
    EXPECT_NEAR(db(pk), -3.0, 0.2);  // the front peaks at -3 dBFS

    // Sharp attack: half of the peak is reached inside the first 2 ms.
    const auto first_loud =
        std::find_if(s.begin(), s.end(), [&](float x) { return std::abs(x) >= 0.5 * pk; });
    EXPECT_LT(static_cast<double>(first_loud - s.begin()) / soundbake::kSampleRate, 0.002);

    // A body after the crack, then a tail that falls steadily and is gone before the end.
    EXPECT_GT(db(peak(s, 0.02, 0.04)), db(pk) - 20.0);
    const double a = peak(s, 0.05, 0.1), b = peak(s, 0.2, 0.3), c = peak(s, 0.5, 0.6);
    EXPECT_GT(a, b);
    EXPECT_GT(b, c);
    EXPECT_GT(db(b), -60.0);  // a real reverberant tail, not a beep that stops dead
    EXPECT_LT(db(peak(s, s.size() / 48000.0 - 0.1, 10.0)), db(pk) - 45.0);
}

TEST(Soundbake, ShotsDifferByCalibre) {
    const auto nine = bake_file("handgun/Beretta92_shot.json");
    const auto fortyfive = bake_file("handgun/M1991_shot.json");
    const auto fifty = bake_file("handgun/Desert_shot.json");
    // The .50 AE rings on far longer than the 9 mm; the .45 sits between them.
    EXPECT_GT(time_below(fifty, -50.0), time_below(fortyfive, -50.0) + 0.2);
    EXPECT_GT(time_below(fortyfive, -50.0), time_below(nine, -50.0));
    // The .45's boom is deeper: fewer zero crossings in its body.
    const auto crossings = [](const std::vector<float>& s) {
        int n = 0;
        for (std::size_t i = 480; i < 4800; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    EXPECT_LT(crossings(fortyfive), crossings(nine));
}

TEST(Soundbake, LengthAndWavHeaderAreExactAndRenderIsDeterministic) {
    const std::string recipe = R"({"length": 0.0123, "seed": 5, "normalize_db": -9,
    "layers": [{"type": "noise", "envelope": {"decay": 0.01}}]})";
    const auto r = soundbake::parse_recipe(json::parse(recipe));
    const auto s = soundbake::render(r);
    ASSERT_EQ(s.size(), 590u);  // round(0.0123 * 48000)
    EXPECT_NEAR(db(peak(s, 0.0, 1.0)), -9.0, 0.01);
    EXPECT_EQ(s, soundbake::render(r));
    auto other = r;
    other.seed = 6;
    EXPECT_NE(s, soundbake::render(other));

    const auto wav = soundbake::encode_wav(s);
    ASSERT_EQ(wav.size(), 44u + 2u * 590u);
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(wav[22], 1);          // mono
    EXPECT_EQ(u32(24), 48000u);     // sample rate
    EXPECT_EQ(wav[34], 16);         // bits per sample
    EXPECT_EQ(u32(40), 2u * 590u);  // data bytes
}

TEST(Soundbake, LoopIsSeamlessAndCarriesTailsAcrossTheSeam) {
    // A sustained tone whose period does not divide the loop, plus a long ring started late in the loop.
    const std::string recipe = R"({"length": 1.0, "loop": true, "loop_preroll": 2.0, "normalize_db": -14,
    "layers": [{"type": "sine", "freq": 97.3, "gain_db": -12},
               {"type": "modal", "start": 0.8, "partials": [[440, 1.5]], "envelope": {"decay": 1.5}}]})";
    const auto s = soundbake::render(soundbake::parse_recipe(json::parse(recipe)));
    ASSERT_EQ(s.size(), 48000u);
    double max_step = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        max_step = std::max(max_step, static_cast<double>(std::abs(s[i] - s[i - 1])));
    EXPECT_LE(std::abs(s.front() - s.back()), max_step);
    // The ring struck at 0.8 s is still sounding at the start of the next pass.
    EXPECT_GT(peak(s, 0.0, 0.1), 0.5 * peak(s, 0.7, 0.79));
    EXPECT_GT(db(peak(s, 0.0, 0.1)), -30.0);
}

TEST(Soundbake, KindRecipesNameTheirMistakes) {
    EXPECT_EQ(error_path(R"({"kind": "shot", "calibre": "9mm"})").substr(0, 36),
              "/calibre | unknown calibre \"9mm\" (on");
    EXPECT_EQ(error_path(R"({"kind": "shot"})"), "/calibre | missing required field \"calibre\"");
    EXPECT_EQ(error_path(R"({"kind": "shot", "calibre": "9x19", "barel": 1})"),
              "/barel | unknown field \"barel\"");
    EXPECT_EQ(error_path(R"({"kind": "mechanism", "part": "slide"})").substr(0, 31),
              "/part | unknown part \"slide\" (o");
    EXPECT_EQ(error_path(R"({"kind": "song"})"), "/kind | unknown value \"song\" (one of: shot, mechanism)");
}

// Every calibre and every part the other guns can name bakes to a clean, non-silent sound.
TEST(Soundbake, EveryCalibreAndPartBakes) {
    for (const auto& c : soundbake::calibre_presets()) {
        const auto s = soundbake::render(soundbake::parse_recipe(
            json{{"kind", "shot"}, {"calibre", c.name}, {"seed", 3}, {"length", 0.3}}));
        ASSERT_EQ(s.size(), 14400u) << c.name;
        // The front is the peak and is reached on the second sample.
        EXPECT_NEAR(db(peak(s, 0.0, 1.0)), -3.0, 0.1) << c.name;
        EXPECT_GE(std::abs(s[1]), 0.9f * peak(s, 0.0, 1.0)) << c.name;
        EXPECT_LT(std::abs(s[0]), std::abs(s[1])) << c.name;
    }
    for (const char* part : soundbake::mechanism_parts()) {
        const auto s = soundbake::render(
            soundbake::parse_recipe(json{{"kind", "mechanism"}, {"part", part}, {"seed", 3}}));
        EXPECT_GT(db(peak(s, 0.0, 10.0)), -12.0) << part;
        EXPECT_LT(db(peak(s, s.size() / 48000.0 - 0.02, 10.0)), -40.0) << part << " is cut off at the end";
    }
}

// The room adds discrete reflections at their delays and a tail that builds after them.
TEST(Soundbake, RoomReflectsAtTheGivenDelays) {
    const std::string recipe = R"({"length": 0.3, "normalize_db": 0, "fade_out": 0,
    "layers": [{"type": "impulse"}],
    "room": {"reflections": [[3, -6], [20, -12]], "reflection_lowpass": 20000, "tail_db": -80,
             "tail_start_ms": 40}})";
    const auto s = soundbake::render(soundbake::parse_recipe(json::parse(recipe)));
    const auto energy_db = [&s](double from, double to) {
        double e = 0.0;
        for (auto i = static_cast<std::size_t>(from * 48000); i < static_cast<std::size_t>(to * 48000); ++i)
            e += s[i] * s[i];
        return 10.0 * std::log10(std::max(e, 1e-20));
    };
    const double direct = energy_db(0.0, 0.001);
    EXPECT_NEAR(energy_db(0.0028, 0.0035) - direct, -6.0, 1.0);
    EXPECT_NEAR(energy_db(0.0198, 0.0205) - direct, -12.0, 1.0);
    EXPECT_LT(db(peak(s, 0.005, 0.019) / peak(s, 0.0, 0.001)), -40.0);  // nothing between the echoes
}

TEST(Soundbake, BadRecipesNameTheOffendingField) {
    EXPECT_EQ(error_path(R"({"layers": [{"type": "noise"}]})"),
              "/length | missing required field \"length\"");
    EXPECT_EQ(error_path(R"({"length": 1, "layers": [{"type": "noise", "gian_db": 3}]})"),
              "/layers/0/gian_db | unknown field \"gian_db\"");
    EXPECT_EQ(error_path(R"({"length": 1, "layers": [{"type": "noise"}, {"type": "sine", "freq": 50,
            "envelope": {"decay": -1}}]})")
                  .substr(0, 26),
              "/layers/1/envelope/decay |");
    EXPECT_EQ(error_path(R"({"length": 1, "layers": [{"type": "noise", "filter": {"freq": [1, 2, 3]}}]})"),
              "/layers/0/filter/freq | expected a number or [start, end]");
    EXPECT_EQ(error_path(R"({"length": 1, "layers": [{"type": "buzz"}]})").substr(0, 18),
              "/layers/0/type | u");
}

}  // namespace
