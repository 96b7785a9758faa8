/*
 * Plays generated WAV files through SDL's mixer to check that a source keeps the same rules there
 * as on the recording backend. Each test has its own world and temporary folder, and has to switch
 * the world to SDL before it plays anything. Failures are covered at two levels: a clip that
 * cannot be read, and a device that cannot be opened, after which the world stays on the recording
 * backend.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sdl/sdl_audio.h"

namespace brasslyn {
namespace {

namespace fs = std::filesystem;

// Lowest byte first, as WAV requires whatever the machine's own order: 48000 is 0xBB80 and comes
// out as 80 BB 00 00.
void WriteLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 48 kHz mono 16-bit sine, as the sound baker writes them.
AudioClip WriteSineWav(const fs::path& file, const std::string& name, int samples) {
    std::ofstream out(file, std::ios::binary);
    uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 8 + 16 for the format chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    WriteLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, 48000, 4);
    // Bytes a second, then bytes a frame and bits a sample; the three must agree for 16-bit mono.
    WriteLe(out, 48000 * 2, 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, dataBytes, 4);
    // About 439 Hz (0.0575 * 48000 / 2 pi) at a quarter of full scale. The value passes through a
    // signed type because converting a negative floating-point number straight to unsigned is
    // undefined.
    for (int i = 0; i < samples; ++i)
        WriteLe(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.0575))), 2);
    AudioClip clip;
    clip.name = name;
    clip.file = file.string();
    clip.samples = samples;
    return clip;
}

// Runs on SDL's dummy audio driver, which mixes in real time on its own thread: sounds here last
// seconds, so nothing ends by itself while a test runs.
class SdlAudioTest : public ::testing::Test {
  protected:
    SdlAudioTest() {
        // The last argument keeps a driver already chosen in the environment. SDL reads the
        // variable when audio opens, so it is set before any test does that.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("brasslyn_sdl_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        longShot = WriteSineWav(dir / "shot.wav", "sounds/test/shot", 48000 * 5);
        world.trace().SetCapture(true);
    }
    ~SdlAudioTest() override {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the whole test run.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    AudioSource& MakeSource() { return *world.CreateGameObject("Sfx")->AddComponent<AudioSource>(); }

    fs::path dir;
    AudioClip longShot;
    // Declared last and so destroyed first, while the clip its sources point to still exists.
    World world;
};

TEST_F(SdlAudioTest, OneShotsPlayPauseAndStopOnTheMixer) {
    ASSERT_TRUE(UseSdlAudio(world));
    EXPECT_STREQ(AudioSystem::Of(world).backend().name(), "sdl");
    AudioSource& s = MakeSource();
    s.PlayOneShot(&longShot);
    s.PlayOneShot(&longShot);
    world.StepFixed();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(world.trace().CapturedOf("sound").size(), 2u);

    s.Pause();
    world.StepFixed();
    EXPECT_FALSE(s.isPlaying()) << "the mixer counts a paused channel as playing; the source must not";
    EXPECT_TRUE(s.isPaused());
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());

    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
}

TEST_F(SdlAudioTest, MutedMusicRunsOnAndUnmutesWhereItIs) {
    ASSERT_TRUE(UseSdlAudio(world));
    AudioSource& s = MakeSource();
    s.SetClip(&longShot);
    s.SetLoop(true);
    s.Play();
    s.SetMute(true);
    for (int i = 0; i < 60; ++i) world.StepFixed();
    EXPECT_TRUE(s.isPlaying());
    s.SetMute(false);
    // 60 frames are 1.0 s of world time. The loop does not wait for real time, so this precision
    // needs a position counted in frames, not one read from the mixer's thread.
    EXPECT_NEAR(s.time(), 1.0f, 1e-3f);
}

TEST_F(SdlAudioTest, AClipThatCannotBeReadIsLoggedOnceAndPlaysNothing) {
    ASSERT_TRUE(UseSdlAudio(world));
    // Copied from a good clip, so the file path is the only thing that can make it fail.
    AudioClip missing = longShot;
    missing.name = "sounds/test/missing";
    missing.file = (dir / "missing.wav").string();
    AudioSource& s = MakeSource();
    // Drops whatever opening the audio logged, so the count below covers the two plays alone.
    world.trace().ClearCaptured();
    s.PlayOneShot(&missing);
    s.PlayOneShot(&missing);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(world.trace().CapturedOf("sound").empty());
    auto logs = world.trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u) << "logged the first time only";
    EXPECT_EQ(logs[0]["level"], "error");
    EXPECT_NE(logs[0]["message"].get<std::string>().find("sounds/test/missing"), std::string::npos);
}

TEST_F(SdlAudioTest, WithoutASoundDeviceTheGameGoesOnSilently) {
    // An open audio subsystem would not look at the driver name again, and the failure could not
    // be provoked.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already open in this process";
    // Copied into a string, since the pointer from getenv may not survive the setenv that follows.
    std::string previous = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    bool opened = UseSdlAudio(world);
    // Restored before the first check, so that later tests in this process find the usual driver
    // even if this one fails.
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);

    EXPECT_FALSE(opened);
    EXPECT_STREQ(AudioSystem::Of(world).backend().name(), "recording");
    auto logs = world.trace().CapturedOf("log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back()["level"], "warning");
    EXPECT_NE(logs.back()["message"].get<std::string>().find("without sound"), std::string::npos);

    AudioSource& s = MakeSource();
    s.PlayOneShot(&longShot);
    EXPECT_TRUE(s.isPlaying()) << "game logic that polls isPlaying behaves as with sound";
}

}  // namespace
}  // namespace brasslyn
