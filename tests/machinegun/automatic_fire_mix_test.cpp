// Automatic fire at the fastest catalogue rate, heard as a player would: every shot gets a voice
// that plays to its end (the voice budget is never exhausted), and the mix of everything the game
// played, through the master bus's headroom and limiter, never clips and keeps one onset per shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/master_limiter.h"
#include "engine/content/content_library.h"
#include "tests/machinegun/machinegun_fixture.h"

namespace brasslyn {
namespace {

using testing::MachineGunScene;

constexpr int kRate = 48000;

// A baked clip's samples (16-bit mono PCM WAV, as the sound baker writes), in [-1, 1].
std::vector<float> ReadWav(const std::string& file) {
    std::vector<float> out;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return out;
    std::vector<unsigned char> bytes;
    unsigned char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    for (size_t i = 12; i + 8 <= bytes.size();) {  // walk the chunks to "data"
        uint32_t size = bytes[i + 4] | bytes[i + 5] << 8 | bytes[i + 6] << 16 | uint32_t(bytes[i + 7]) << 24;
        if (std::equal(bytes.begin() + i, bytes.begin() + i + 4, "data")) {
            for (size_t k = i + 8; k + 1 < i + 8 + size && k + 1 < bytes.size(); k += 2)
                out.push_back(static_cast<int16_t>(bytes[k] | bytes[k + 1] << 8) / 32768.0f);
            break;
        }
        i += 8 + size + (size & 1);
    }
    return out;
}

TEST(AutomaticFireMixTest, TheFastestGunNeverLosesAShotAndTheMixNeverClips) {
    MachineGunScene s(GunType::SIV);  // 0.07 s a round, tails of 0.6 s
    AudioBackend& audio = AudioSystem::Of(*s.world).backend();
    int busiest = 0;
    s.PressFireButton();
    for (int f = 0; f < 60 * 6; ++f) {
        s.world->StepFixed();
        int live = 0;
        for (const Voice& v : audio.voices()) live += v.active ? 1 : 0;
        busiest = std::max(busiest, live);
    }
    s.Release();
    EXPECT_EQ(s.Count("shot"), 50);
    EXPECT_LT(busiest, AudioSystem::kVoiceCount) << "no voice was taken from a sound still playing";

    // Mix what was played: each voice at its volume and the master headroom, then the limiter.
    auto sounds = s.world->trace().CapturedOf("sound");
    std::map<std::string, std::vector<float>> clips;
    double end = 0;
    for (auto& e : sounds) {
        std::string name = e["name"];
        if (!clips.count(name)) {
            const AudioClip* clip = s.world->content()->FindClip(name);
            ASSERT_NE(clip, nullptr) << name;
            clips[name] = ReadWav(clip->file);
            ASSERT_FALSE(clips[name].empty()) << clip->file;
        }
        end = std::max(end, e["rt"].get<double>() + clips[name].size() / double(kRate));
    }
    std::vector<float> mix(static_cast<size_t>(end * kRate) + 1, 0.0f);
    std::vector<double> shotTimes;
    float loudestVoice = 0;
    for (auto& e : sounds) {
        const std::vector<float>& clip = clips[e["name"].get<std::string>()];
        double t = e["rt"];
        if (e["name"] == "sounds/machinegun/rifle_762x51") shotTimes.push_back(t);
        float gain = e["volume"].get<float>() * MasterLimiter::kHeadroom;
        size_t at = static_cast<size_t>(t * kRate);
        for (size_t i = 0; i < clip.size() && at + i < mix.size(); ++i) mix[at + i] += clip[i] * gain;
        for (float v : clip) loudestVoice = std::max(loudestVoice, std::fabs(v) * gain);
    }
    ASSERT_EQ(shotTimes.size(), 50u);
    float rawPeak = 0;
    for (float v : mix) rawPeak = std::max(rawPeak, std::fabs(v));
    MasterLimiter limiter(kRate);
    limiter.Process(std::span<float>(mix), 1);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, MasterLimiter::kCeiling + 1e-6f) << "raw sum peaked at " << rawPeak;

    // One onset per shot: in the 3 ms after each shot starts, the level jumps well above the
    // 10 ms before it, although the earlier tails are still ringing.
    auto rms = [&](size_t from, size_t n) {
        double sum = 0;
        for (size_t i = from; i < from + n && i < mix.size(); ++i) sum += double(mix[i]) * mix[i];
        return std::sqrt(sum / n);
    };
    int onsets = 0;
    for (double t : shotTimes) {
        size_t at = static_cast<size_t>(t * kRate);
        double before = rms(at - kRate / 100, kRate / 100);
        double after = rms(at, kRate * 3 / 1000);
        onsets += after > 1.5 * before ? 1 : 0;
    }
    EXPECT_EQ(onsets, 50);
    EXPECT_GT(loudestVoice, 0.2f) << "the shots are not made quiet to pass";
}

TEST(MasterLimiterTest, ALoudStretchStaysUnderTheCeilingAndTheGainComesBackAfterIt) {
    std::vector<float> signal;
    for (int i = 0; i < kRate / 10; ++i) signal.push_back(1.6f * std::sin(i * 0.05f));  // far over
    for (int i = 0; i < kRate / 2; ++i) signal.push_back(0.3f * std::sin(i * 0.05f));   // then quiet
    MasterLimiter limiter(kRate);
    limiter.Process(std::span<float>(signal), 1);
    float loudPeak = 0, tailPeak = 0;
    for (int i = 0; i < kRate / 10; ++i) loudPeak = std::max(loudPeak, std::fabs(signal[i]));
    for (size_t i = signal.size() - kRate / 10; i < signal.size(); ++i)
        tailPeak = std::max(tailPeak, std::fabs(signal[i]));
    EXPECT_LE(loudPeak, MasterLimiter::kCeiling + 1e-6f);
    EXPECT_GT(loudPeak, 0.8f * MasterLimiter::kCeiling);
    EXPECT_NEAR(tailPeak, 0.3f, 0.01f) << "a quiet passage is left as it is once the gain recovers";
}

}  // namespace
}  // namespace brasslyn
