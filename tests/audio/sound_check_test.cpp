// The sound check: measures every baked sound of the build's content folder the way a player hears
// it, and fails when a shot loses its sharp front, blasts too long, goes hollow in the middle, sounds
// like another gun, when a tail rings with comb lines, when a click is a pure tink or drowns in the
// music, or when a jingle is louder than a shot. The figures are printed for every file.
//
// Which file is what: shots are "*_shot" and "rifle_*" plus game/silencer; clicks are the handguns'
// "*_empty" (dry fire) and "*_lock" (safety) and game/empty; jingles are game/win and game/lose; the
// music is game/bg_music. A shot's calibre comes from its recipe in content/sounds.
#include "tests/audio/sound_measure.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace sound_measure;

// BRASSLYN_SOUND_CHECK_CONTENT measures another baked content folder (say, an older build's) instead.
fs::path baked_folder() {
    const char* other = std::getenv("BRASSLYN_SOUND_CHECK_CONTENT");
    return fs::path(other && *other ? other : BRASSLYN_TEST_CONTENT) / "sounds";
}
const fs::path kBaked = baked_folder();
const fs::path kRecipes = fs::path(BRASSLYN_TEST_FIXTURES).parent_path().parent_path() / "content" / "sounds";

// The game plays the music at half volume (AudioManager::OnInit) and effects at full volume.
constexpr double kMusicVolume = 0.5;

// The figures a player hears.
constexpr double kMaxFrontRiseMs = 0.1;
constexpr double kMaxBlastMs = 6.0;
constexpr double kMaxBigBlastMs = 12.0;  // .50 AE
constexpr double kMinMidShare = 0.35;    // of the first 30 ms, in 200 Hz..2 kHz
constexpr double kMaxShotLikeness = 0.90;
constexpr double kMinTailCentroidHz = 700.0, kMaxTailCentroidHz = 1600.0;
constexpr double kMaxTailLineDb = 12.0;       // a narrow line above its neighbourhood, in one tail
constexpr double kMaxSharedTailLineDb = 4.0;  // the same, over the sum of all tails
constexpr double kMinClickOverMusicLu = 2.0;  // dry fire and safety
constexpr double kMinPartOverMusicLu = 0.0;   // every other mechanical sound
constexpr double kMaxClickShareAbove2k = 0.90;
constexpr double kMinClickShare1to3k = 0.30;
constexpr double kMaxClickFourLines = 0.50;
constexpr double kMaxPartLikeness = 0.97;  // one part (dry fire, safety...) across guns

struct Sound {
    std::string name;  // "handgun/Glock_shot"
    std::vector<double> samples;
};

std::string stem(const std::string& name) {
    return name.substr(name.find('/') + 1);
}
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool is_shot(const std::string& name) {
    return ends_with(name, "_shot") || stem(name).rfind("rifle_", 0) == 0 || name == "game/silencer";
}
bool is_click(const std::string& name) {
    return (name.rfind("handgun/", 0) == 0 && (ends_with(name, "_empty") || ends_with(name, "_lock"))) ||
           name == "game/empty";
}
bool is_jingle(const std::string& name) {
    return name == "game/win" || name == "game/lose";
}
bool is_mechanical(const std::string& name) {
    static const char* kGame[] = {"game/add_clip", "game/remove_clip", "game/reload_in",   "game/reload_out",
                                  "game/box_open", "game/box_close",   "game/bullet_line", "game/open",
                                  "game/close",    "game/drop"};
    for (const char* g : kGame)
        if (name == g) return true;
    return name.rfind("handgun/", 0) == 0 &&
           (ends_with(name, "_reload_in") || ends_with(name, "_reload_out"));
}

std::string calibre_of(const std::string& name) {
    std::ifstream in(kRecipes / (name + ".json"));
    if (!in) return "";
    const auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("calibre") && j["calibre"].is_string()
               ? j["calibre"].get<std::string>()
               : "";
}

class SoundCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sounds_ = new std::map<std::string, Sound>();
        if (!fs::exists(kBaked)) return;
        for (const auto& e : fs::recursive_directory_iterator(kBaked)) {
            if (e.path().extension() != ".wav") continue;
            std::string name = fs::relative(e.path(), kBaked).replace_extension().generic_string();
            (*sounds_)[name] = {name, read_wav(e.path().string())};
        }
    }
    static void TearDownTestSuite() {
        delete sounds_;
        sounds_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(sounds_->count("game/bg_music")) << "no baked sounds in " << kBaked;
        for (const auto& [name, s] : *sounds_)
            ASSERT_FALSE(s.samples.empty()) << name << " is not a 16-bit WAV";
    }
    template <class Pred>
    static std::vector<const Sound*> all(Pred pred) {
        std::vector<const Sound*> out;
        for (const auto& [name, s] : *sounds_)
            if (pred(name)) out.push_back(&s);
        return out;
    }
    static const Sound& get(const std::string& name) { return sounds_->at(name); }
    static double music_lufs() { return integrated_lufs(get("game/bg_music").samples, kMusicVolume); }

    static std::map<std::string, Sound>* sounds_;
};
std::map<std::string, Sound>* SoundCheck::sounds_ = nullptr;

// The tail's spectrum (from 60 ms on: Hann-windowed 4096-point spectra, each scaled to unit energy
// so the decay does not let the first one decide, then averaged), 11.7 Hz a bin.
std::vector<double> tail_psd(const std::vector<double>& s) {
    const std::size_t from = static_cast<std::size_t>(0.06 * kRate), seg = 4096;
    const std::size_t to = std::min(s.size(), from + static_cast<std::size_t>(0.6 * kRate));
    std::vector<double> psd(seg / 2, 0.0);
    for (std::size_t at = from; at + seg <= to; at += seg / 2) {
        std::vector<double> w(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + seg));
        for (std::size_t i = 0; i < seg; ++i) w[i] *= 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / seg);
        const Spectrum sp = spectrum(w, 0, 0, seg);
        const double e = std::max(sp.total(), 1e-30);
        for (std::size_t k = 0; k < psd.size(); ++k) psd[k] += sp.power[k] / e;
    }
    return psd;
}

// Strongest narrow line, 150 Hz..4 kHz, above the median of the bins within 80 Hz of it. Comb filters
// ring as lines a few hertz wide; a diffuse tail has none (only the broader ripple of the dry blast).
double strongest_line_db(const std::vector<double>& psd) {
    const double bin = kRate / static_cast<double>(2 * psd.size());
    const auto span = static_cast<std::size_t>(80.0 / bin);
    double worst = -100.0;
    for (auto k = static_cast<std::size_t>(150 / bin); k < static_cast<std::size_t>(4000 / bin); ++k) {
        std::vector<double> hood;
        for (std::size_t q = k - span; q <= k + span; ++q)
            if (q + 1 < k || q > k + 1) hood.push_back(psd[q]);
        std::nth_element(hood.begin(), hood.begin() + static_cast<long>(hood.size() / 2), hood.end());
        worst = std::max(worst, db(psd[k] / std::max(hood[hood.size() / 2], 1e-30)));
    }
    return worst;
}

TEST_F(SoundCheck, EveryShotRisesAtOnceBlastsShortAndFillsTheMiddle) {
    const auto shots = all(is_shot);
    ASSERT_GE(shots.size(), 8u);
    for (const Sound* s : shots) {
        const bool big = calibre_of(s->name) == ".50ae";
        const double rise = front_rise_ms(s->samples), blast = loud_span_ms(s->samples);
        const double mid = early_band_share(s->samples, 200, 2000);
        std::printf("  %-32s front %.3f ms  blast %4.1f ms  200-2k %3.0f%%  loudness %5.1f LUFS\n",
                    s->name.c_str(), rise, blast, 100 * mid, momentary_max_lufs(s->samples));
        EXPECT_LE(rise, kMaxFrontRiseMs) << s->name << ": the front rises too slowly";
        EXPECT_LE(blast, big ? kMaxBigBlastMs : kMaxBlastMs) << s->name << ": the blast stays loud too long";
        EXPECT_GE(mid, kMinMidShare) << s->name << ": the first 30 ms are hollow in 200 Hz..2 kHz";
    }
}

TEST_F(SoundCheck, NoTwoShotsSoundAlike) {
    const auto shots = all(is_shot);
    std::vector<std::vector<double>> bands;
    for (const Sound* s : shots) bands.push_back(third_octaves(s->samples));
    double worst = 0.0;
    for (std::size_t a = 0; a < shots.size(); ++a) {
        for (std::size_t b = a + 1; b < shots.size(); ++b) {
            const double c = correlation(bands[a], bands[b]);
            worst = std::max(worst, c);
            EXPECT_LE(c, kMaxShotLikeness) << shots[a]->name << " and " << shots[b]->name << " sound alike";
        }
    }
    std::printf("  most alike pair of shots: third-octave correlation %.3f\n", worst);
}

TEST_F(SoundCheck, ShotTailsAreDiffuseAndNotDark) {
    std::vector<double> common(2048, 0.0);  // lines that every shot shares stand out in the sum
    for (const Sound* s : all(is_shot)) {
        const std::size_t from = static_cast<std::size_t>(0.06 * kRate);
        const auto psd = tail_psd(s->samples);
        for (std::size_t k = 0; k < psd.size(); ++k) common[k] += psd[k];
        const double centroid = spectrum(s->samples, from).centroid(), line = strongest_line_db(psd);
        std::printf("  %-32s tail centroid %5.0f Hz  strongest line %+4.1f dB\n", s->name.c_str(), centroid,
                    line);
        EXPECT_GE(centroid, kMinTailCentroidHz) << s->name << ": the tail is dark";
        EXPECT_LE(centroid, kMaxTailCentroidHz) << s->name << ": the tail hisses";
        EXPECT_LE(line, kMaxTailLineDb) << s->name << ": the tail rings with narrow lines";
    }
    const double shared = strongest_line_db(common);
    std::printf("  strongest line shared by the shots' tails %+4.1f dB\n", shared);
    EXPECT_LE(shared, kMaxSharedTailLineDb) << "the shots' tails ring with the same lines";
}

TEST_F(SoundCheck, ClicksSoundLikeMetalAndAreHeardOverTheMusic) {
    const double music = music_lufs();
    const auto clicks = all(is_click);
    ASSERT_GE(clicks.size(), 9u);
    for (const Sound* s : clicks) {
        const Spectrum sp = spectrum(s->samples);
        const double above2k = sp.band(2000, 1e9) / sp.total(), mid = sp.band(1000, 3000) / sp.total();
        const double lines = four_line_share(s->samples), over = momentary_max_lufs(s->samples) - music;
        std::printf("  %-32s >2k %3.0f%%  1-3k %3.0f%%  four lines %3.0f%%  over music %+4.1f LU\n",
                    s->name.c_str(), 100 * above2k, 100 * mid, 100 * lines, over);
        EXPECT_LE(above2k, kMaxClickShareAbove2k) << s->name << ": a thin tink, all above 2 kHz";
        EXPECT_GE(mid, kMinClickShare1to3k) << s->name << ": no body in 1..3 kHz";
        EXPECT_LE(lines, kMaxClickFourLines) << s->name << ": a few pure lines instead of a dense ring";
        EXPECT_GE(over, kMinClickOverMusicLu) << s->name << ": masked by the music";
    }
    for (const Sound* s : all(is_mechanical)) {
        EXPECT_GE(momentary_max_lufs(s->samples) - music, kMinPartOverMusicLu)
            << s->name << ": masked by the music";
    }
}

TEST_F(SoundCheck, EachGunHasItsOwnMechanicalParts) {
    for (const char* slot : {"_empty", "_lock", "_reload_in", "_reload_out"}) {
        const auto parts =
            all([slot](const std::string& n) { return n.rfind("handgun/", 0) == 0 && ends_with(n, slot); });
        std::vector<std::vector<double>> bands;
        for (const Sound* s : parts) bands.push_back(third_octaves(s->samples));
        double worst = 0.0;
        for (std::size_t a = 0; a < parts.size(); ++a) {
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
                const double c = correlation(bands[a], bands[b]);
                worst = std::max(worst, c);
                EXPECT_LE(c, kMaxPartLikeness)
                    << parts[a]->name << " and " << parts[b]->name << " are the same sound";
            }
        }
        std::printf("  %-12s most alike pair of guns: third-octave correlation %.3f\n", slot, worst);
    }
}

TEST_F(SoundCheck, JinglesAreNoLouderThanAShot) {
    double quietest = 1e9;
    for (const Sound* s : all(is_shot)) quietest = std::min(quietest, momentary_max_lufs(s->samples));
    for (const Sound* j : all(is_jingle)) {
        const double l = momentary_max_lufs(j->samples);
        std::printf("  %-32s %5.1f LUFS (quietest shot %5.1f)\n", j->name.c_str(), l, quietest);
        EXPECT_LE(l, quietest) << j->name << " is louder than a shot";
    }
}

}  // namespace
