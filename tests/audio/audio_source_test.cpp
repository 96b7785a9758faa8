/*
 * Drives audio sources through a world stepped one fixed frame at a time and checks the voices
 * held by a backend that records sounds instead of playing them, so each ending falls on a known
 * frame. Calls on a source become voices tagged with its id, and the world's trace captures the
 * log, sound and music events they cause. Reading the backend through the audio system also brings
 * its clock up to the world's, so the fixture's helpers go that way before they look at voices.
 * The last tests use the backend without a source and move its clock by hand, to reach a full
 * pool, stale handles and a refused clip.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scenario/state_dump.h"

namespace brasslyn {
namespace {

AudioClip MakeClip(const std::string& name, int64_t samples) {
    AudioClip clip;
    clip.name = name;
    clip.file = "/nowhere/" + name + ".wav";  // the recording backend never reads it
    clip.samples = samples;
    return clip;
}

// At 1/60 s a frame: a 0.1 s clip ends in frame 6, a 0.25 s one in frame 15.
class AudioSourceTest : public ::testing::Test {
  protected:
    // Capture is on before a test creates its first source, so the events of even the first call
    // can be read back.
    AudioSourceTest() { world.trace().SetCapture(true); }

    AudioSource& MakeSource(const std::string& name, Transform* parent = nullptr) {
        GameObject* object = world.CreateGameObject(name, parent);
        return *object->AddComponent<AudioSource>();
    }
    AudioSource& MakeMusicSource() {
        AudioSource& s = MakeSource("Music");
        s.SetClip(&music);
        s.SetLoop(true);
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.StepFixed();
    }
    // The order matters: voices whose time has run out are dropped only once the clock has moved,
    // so a direct look at the recording could still count them. The pointer is null when another
    // backend is in use, which the first test rules out for this fixture.
    RecordingAudioBackend& recording() {
        AudioSystem::Of(world).backend();  // brings the clocks up to now
        return *AudioSystem::Of(world).recording();
    }
    // Counts by owner id, so voices of other sources in the same world do not show up here.
    int Voices(const AudioSource& s) { return recording().CountVoices(s.id()); }

    World world;
    AudioClip shot = MakeClip("sounds/test/shot", 4800);
    AudioClip drop = MakeClip("sounds/test/drop", 12000);
    AudioClip music = MakeClip("sounds/test/music", 96000);  // 2 s
};

TEST_F(AudioSourceTest, RecordingIsTheDefaultBackend) {
    EXPECT_STREQ(AudioSystem::Of(world).backend().name(), "recording");
    ASSERT_NE(AudioSystem::Of(world).recording(), nullptr);
}

// The frame counts add up to the drop's length: 5 + 1 ends the 6-frame shot, and 8 + 1 more makes
// 15, the end of the drop. Each ending is checked on the frame before it and on the frame itself,
// so one that comes a frame early or late fails.
TEST_F(AudioSourceTest, OverlappingOneShotsEachEndAtTheirOwnLength) {
    AudioSource& s = MakeSource("Sfx");
    s.PlayOneShot(&shot);
    s.PlayOneShot(&drop);
    EXPECT_EQ(Voices(s), 2);
    EXPECT_TRUE(s.isPlaying());

    Frames(5);
    EXPECT_EQ(Voices(s), 2) << "the 0.1 s shot is still sounding after 5 frames";
    Frames(1);
    EXPECT_EQ(Voices(s), 1) << "the shot ends in frame 6, the drop goes on";
    EXPECT_TRUE(s.isPlaying());
    Frames(8);
    EXPECT_EQ(Voices(s), 1) << "the 0.25 s drop is still sounding after 14 frames";
    Frames(1);
    EXPECT_EQ(Voices(s), 0);
    EXPECT_FALSE(s.isPlaying());
}

// The first shot spans frames 0 to 6 and the second 3 to 9, so a restart that replaced the first
// voice would give 1 instead of 2 at frame 3.
TEST_F(AudioSourceTest, TheSameClipRestartedOverlapsItself) {
    AudioSource& s = MakeSource("Sfx");
    s.PlayOneShot(&shot);
    Frames(3);
    s.PlayOneShot(&shot);
    EXPECT_EQ(Voices(s), 2);
    Frames(3);
    EXPECT_EQ(Voices(s), 1) << "the first shot ended, the second one is half way";
    Frames(3);
    EXPECT_EQ(Voices(s), 0);
}

TEST_F(AudioSourceTest, StopCutsTheClipAndEveryOneShot) {
    AudioSource& s = MakeMusicSource();
    AudioSource& other = MakeSource("Other");
    s.Play();
    for (int i = 0; i < 3; ++i) s.PlayOneShot(&drop);
    other.PlayOneShot(&drop);
    // Two frames are far short of the drop's 15, so the four voices, one loop and three one-shots,
    // are still live and it is Stop() that ends them.
    Frames(2);
    ASSERT_EQ(Voices(s), 4);

    s.Stop();
    EXPECT_EQ(Voices(s), 0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(Voices(other), 1) << "another source's one-shot is not cut";
}

// The shot has 3 of its 6 frames left when the pause begins. The 60 paused frames are ten times
// its whole length, so a clock that kept running would have ended it long before UnPause().
TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseContinuesIt) {
    AudioSource& s = MakeMusicSource();
    s.Play();
    s.PlayOneShot(&shot);
    Frames(3);
    float before = s.time();
    EXPECT_NEAR(before, 3 * 0.016667f, 1e-4f);

    s.Pause();
    Frames(60);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_FLOAT_EQ(s.time(), before);
    EXPECT_EQ(Voices(s), 2) << "a paused one-shot does not run out";

    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
    Frames(2);
    EXPECT_EQ(Voices(s), 2) << "the shot has played 5 of its 6 frames";
    Frames(1);
    EXPECT_EQ(Voices(s), 1);
    // The music's position counts the 3 frames before the pause and the 3 after it, and none of
    // the 60 between.
    EXPECT_NEAR(s.time(), 6 * 0.016667f, 1e-4f);
}

TEST_F(AudioSourceTest, MutedLoopingMusicKeepsRunning) {
    AudioSource& s = MakeMusicSource();
    s.SetVolume(0.5f);
    s.Play();
    Frames(30);
    s.SetMute(true);
    Frames(60);
    EXPECT_TRUE(s.isPlaying()) << "muted is silent, not stopped";
    EXPECT_TRUE(recording().voices()[0].muted);
    s.SetMute(false);
    EXPECT_NEAR(s.time(), 1.5f, 1e-3f) << "unmuted, it is as far on as the time spent muted";
    EXPECT_FALSE(recording().voices()[0].muted);
    EXPECT_FLOAT_EQ(recording().voices()[0].volume, 0.5f);

    Frames(60);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f) << "the 2 s loop wrapped";
    EXPECT_TRUE(s.isPlaying());
}

// Mute is set while nothing sounds, so it has to be kept on the source and handed to voices that
// start later.
TEST_F(AudioSourceTest, MutedSourceStartsItsSoundsSilent) {
    AudioSource& s = MakeSource("Sfx");
    s.SetMute(true);
    s.PlayOneShot(&shot);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(recording().voices()[0].muted);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClip) {
    AudioSource& s = MakeSource("Sfx");
    s.SetClip(&shot);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Frames(5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 5 * 0.016667f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(s.isPlaying());
    // A clip that ran to its end reports position 0, not its full length, the same as after
    // Stop().
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
    AudioSource& s = MakeMusicSource();
    s.Play();
    Frames(30);
    s.Play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    // Unlike a one-shot, Play() replaces the source's own voice, so calling it twice does not
    // layer the music over itself.
    EXPECT_EQ(Voices(s), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOnePlaying) {
    AudioSource& s = MakeMusicSource();
    s.Play();
    s.SetClip(&drop);
    EXPECT_FALSE(s.isPlaying());
    // A clip is set on a stopped source here, so Play() below has to start the drop from the clip
    // that was kept.
    s.SetClip(&drop);  // the same clip again changes nothing
    s.Play();
    // Index 0 is the drop only if the music's voice left the list when the clip changed.
    EXPECT_EQ(recording().voices()[0].clip, &drop);
}

// A voice's volume is the source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4, then
// 0.5 * 0.5 = 0.25. The scale therefore has to be remembered for each voice, or a later change of
// source volume would lose it.
TEST_F(AudioSourceTest, VolumeScalesOneShotsAndFollowsChanges) {
    AudioSource& s = MakeSource("Sfx");
    s.SetVolume(0.8f);
    s.PlayOneShot(&shot, 0.5f);
    // A reference, not a copy, so the checks below see the change made by SetVolume() without
    // another frame. Nothing is played or stopped while it is held, as that could change the list
    // it points into.
    const Voice& v = recording().voices()[0];
    EXPECT_FLOAT_EQ(v.volume, 0.4f);
    s.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(v.volume, 0.25f);
    // Volumes above 1 are clamped, so 3 reads back as 1.
    s.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioSourceTest, AudioRunsOnUnscaledTime) {
    world.time().timeScale = 0.0f;
    AudioSource& s = MakeSource("Sfx");
    s.PlayOneShot(&shot);
    // Six frames are exactly the shot's length in unscaled time; on scaled time it would not have
    // moved at all.
    Frames(6);
    EXPECT_FALSE(s.isPlaying()) << "a time scale of 0 pauses gameplay, not the sound already playing";
}

// The cases share one source and run in order: the first needs it to have no clip, and the last
// puts it back to enabled and without one.
TEST_F(AudioSourceTest, MissingClipsAndDisabledSourcesAreLoggedAndPlayNothing) {
    AudioSource& s = MakeSource("Sfx");
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"Play() without a clip", [&] { s.Play(); }, "AudioSource Sfx: Play() without a clip"},
        {"PlayOneShot(nullptr)", [&] { s.PlayOneShot(nullptr); },
         "AudioSource Sfx: PlayOneShot() without a clip"},
        {"a disabled source",
         [&] {
             // The clip is set while the source is still enabled, so being disabled is the only
             // reason left for the two plays to be turned down. Only the first message is
             // compared; the second play is covered by the check that no sound event appears.
             s.SetClip(&shot);
             s.SetEnabled(false);
             s.PlayOneShot(&shot);
             s.Play();
             s.SetClip(nullptr);
             s.SetEnabled(true);
         },
         "AudioSource Sfx: cannot play sounds/test/shot while disabled or inactive"},
    };
    for (const Case& c : cases) {
        // Clearing first makes logs[0] the message of this case and not of an earlier one.
        world.trace().ClearCaptured();
        c.call();
        auto logs = world.trace().CapturedOf("log");
        ASSERT_FALSE(logs.empty()) << c.what;
        EXPECT_EQ(logs[0]["level"], "warning") << c.what;
        EXPECT_EQ(logs[0]["message"], c.message) << c.what;
        EXPECT_TRUE(world.trace().CapturedOf("sound").empty()) << c.what;
        EXPECT_FALSE(s.isPlaying()) << c.what;
    }
}

// An event carries the volume the player gets, 0.5 * 0.5 = 0.25, and the path from the root object
// down, so sources with the same name under different parents can be told apart. The value is
// exact in binary, which lets it be compared with plain equality.
TEST_F(AudioSourceTest, SoundEventsNameTheClipAndTheSourcePath) {
    AudioSource& manager = MakeSource("AudioManager");
    AudioSource& s = MakeSource("Sfx", &manager.transform());
    s.SetVolume(0.5f);
    s.PlayOneShot(&shot, 0.5f);
    s.SetClip(&drop);
    s.Play();  // not looping: a sound, not music

    auto sounds = world.trace().CapturedOf("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["name"], "sounds/test/shot");
    EXPECT_EQ(sounds[0]["source"], "AudioManager/Sfx");
    EXPECT_EQ(sounds[0]["volume"], 0.25);
    EXPECT_EQ(sounds[0]["muted"], false);
    EXPECT_EQ(sounds[1]["name"], "sounds/test/drop");
    EXPECT_TRUE(world.trace().CapturedOf("music").empty());
}

// An event marks a change in what is heard, not a call: the repeated mute, pause and unpause add
// nothing, and neither do calls made before Play(). That leaves six states in the order they
// happened.
TEST_F(AudioSourceTest, MusicEventsFollowWhatTheLoopDoes) {
    AudioSource& s = MakeMusicSource();
    s.Stop();         // nothing playing: no event
    s.SetMute(true);  // nothing playing: no event
    s.SetMute(false);
    s.Play();
    s.SetMute(true);
    s.SetMute(true);  // no change: no event
    s.SetMute(false);
    s.Pause();
    s.Pause();
    s.UnPause();
    s.UnPause();
    s.PlayOneShot(&shot);  // a one-shot on the music source is a sound
    s.Stop();

    std::vector<std::string> states;
    for (auto& e : world.trace().CapturedOf("music")) {
        EXPECT_EQ(e["name"], "sounds/test/music");
        EXPECT_EQ(e["source"], "Music");
        states.push_back(e["state"]);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"play", "mute", "unmute", "pause", "unpause", "stop"}));
    EXPECT_EQ(world.trace().CapturedOf("sound").size(), 1u);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSounds) {
    AudioSource& s = MakeMusicSource();
    s.Play();
    s.PlayOneShot(&drop);
    // The drop has not run a single frame, so only the deactivation can have ended it.
    s.gameObject().SetActive(false);
    EXPECT_EQ(Voices(s), 0);
    auto music = world.trace().CapturedOf("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back()["state"], "stop");
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenTheObjectBecomesActive) {
    GameObject* object = world.CreateGameObject("Music");
    // Inactive before the component is added, so that clip and loop can be set before the source
    // first wakes with play-on-awake at its default, on.
    object->SetActive(false);
    auto* s = object->AddComponent<AudioSource>();
    s->SetClip(&music);
    s->SetLoop(true);
    EXPECT_FALSE(s->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    // Deactivating stops the loop, so the silence after the second activation shows that nothing
    // started it again.
    s->SetPlayOnAwake(false);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSounds) {
    AudioSource& s = MakeSource("Sfx");
    s.PlayOneShot(&drop);
    // Taken before Destroy(), because the source must not be touched once the frame that removes
    // it has run. The drop would last 15 frames, so zero voices after one is not its natural end.
    ObjectId id = s.id();
    world.Destroy(&s.gameObject());
    Frames(1);
    EXPECT_EQ(recording().CountVoices(id), 0);
}

TEST_F(AudioSourceTest, AClonePlaysNothingOfTheOriginal) {
    AudioSource& s = MakeMusicSource();
    // With play-on-awake left on, the copy could start by itself and hide whether it had taken
    // over the original's playing state.
    s.SetPlayOnAwake(false);
    s.SetVolume(0.3f);
    s.Play();
    AudioSource* copy = world.Instantiate(s);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip(), &music);
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    // A copied voice handle would make this call stop the original's music.
    copy->Stop();
    EXPECT_TRUE(s.isPlaying()) << "stopping the copy leaves the original playing";
}

TEST_F(AudioSourceTest, TheFinalStateListsWhatIsSounding) {
    AudioSource& s = MakeMusicSource();
    s.SetMute(true);
    s.Play();
    s.PlayOneShot(&shot);
    // Thirty frames put the music at 0.5 s and are well past the shot's 6, so the dump must list
    // one voice only.
    Frames(30);
    auto state = DumpState(world);
    ASSERT_TRUE(state.contains("audio"));
    EXPECT_EQ(state["audio"]["backend"], "recording");
    auto& voices = state["audio"]["voices"];
    ASSERT_EQ(voices.size(), 1u) << "the one-shot has ended";
    EXPECT_EQ(voices[0]["clip"], "sounds/test/music");
    EXPECT_EQ(voices[0]["source"], "Music");
    EXPECT_EQ(voices[0]["loop"], true);
    EXPECT_EQ(voices[0]["muted"], true);
    EXPECT_NEAR(voices[0]["time"].get<double>(), 0.5, 1e-3);
}

// The voice pool itself, small enough to fill.
TEST(RecordingAudioBackendTest, AFullPoolCutsTheOldestOneShotAndNeverALoop) {
    // Times given to AdvanceTo() are absolute microseconds. The clip lasts 48000 / 48000 = 1 s, so
    // at 30 microseconds no voice has ended by itself and the fourth play finds all three slots
    // taken.
    RecordingAudioBackend backend(3);
    AudioClip clip = MakeClip("sounds/test/long", 48000);
    ObjectId owner{1, 1};
    backend.AdvanceTo(0);
    VoiceId loop = backend.Play(clip, 1, true, false, owner);
    backend.AdvanceTo(10);
    VoiceId first = backend.Play(clip, 1, false, false, owner);
    backend.AdvanceTo(20);
    VoiceId second = backend.Play(clip, 1, false, false, owner);
    backend.AdvanceTo(30);
    VoiceId third = backend.Play(clip, 1, false, false, owner);

    EXPECT_TRUE(third);
    EXPECT_EQ(backend.State(first), VoiceState::Stopped) << "the oldest one-shot made room";
    EXPECT_EQ(backend.State(second), VoiceState::Playing);
    EXPECT_EQ(backend.State(loop), VoiceState::Playing);
    EXPECT_EQ(backend.CountVoices(owner), 3);

    backend.Stop(first);  // a stale handle must not stop the voice that took its slot
    EXPECT_EQ(backend.State(third), VoiceState::Playing);

    // With one slot and a loop in it there is nothing to cut, so the play is turned down with an
    // empty handle.
    RecordingAudioBackend loops(1);
    loops.Play(clip, 1, true, false, owner);
    EXPECT_FALSE(loops.Play(clip, 1, false, false, owner)) << "a looping voice is never cut";
}

// A long run of plays, stops and time passing in a small pool, against a plain model: a voice
// sounds from its start until its length has passed, it is stopped, or a play finds every slot
// taken and cuts it as the oldest. A voice left behind in the live list, or one lost from it,
// shows as a voice sounding past its end or a cut where a slot was free.
TEST(RecordingAudioBackendTest, VoicesSoundUntilTheirEndTheirStopOrTheirCutAndNoLonger) {
    RecordingAudioBackend backend(4);
    // Filled completely before the first play: a voice keeps the address of its clip, and a
    // growing vector would move the clips. Lengths are in milliseconds at 48 samples each, so 100
    // becomes 4800 samples.
    std::vector<AudioClip> clips;
    for (int64_t ms : {100, 250, 40, 400, 170})
        clips.push_back(MakeClip("sounds/test/c" + std::to_string(ms), ms * 48));
    // The model's record of one play. Records are never removed, so handles of voices long gone
    // stay under test.
    struct Started {
        VoiceId id;
        int64_t startMicros, endMicros;
        bool cut;  // stopped, or cut for a newer voice
    };
    std::vector<Started> started;
    // A fixed seed repeats the same run each time, so a failing step can be found again. The
    // multiplication wraps, as unsigned arithmetic is defined to, and the upper bits are used
    // because the low bits of such a generator repeat quickly.
    uint32_t seed = 7;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    // The end is exclusive: a voice whose end equals the current time has already stopped.
    auto sounding = [](const Started& s, int64_t now) { return !s.cut && now < s.endMicros; };
    ObjectId owner{1, 1};
    int64_t now = 0;
    for (int step = 0; step < 600; ++step) {
        // Time moves on by 1 to 60 ms each step and never stands still, so no two voices share a
        // start and the oldest is never a tie.
        now += 1000 * (1 + next(60));
        backend.AdvanceTo(now);
        // Half the steps play, a tenth stop something, and the rest only let time pass.
        uint32_t action = next(100);
        if (action < 50) {
            int live = 0;
            Started* oldest = nullptr;
            for (Started& s : started)
                if (sounding(s, now)) {
                    ++live;
                    if (!oldest || s.startMicros < oldest->startMicros) oldest = &s;
                }
            // The model makes its cut before the backend plays. It has to happen before the
            // push_back below too, which may move the records and leave this pointer dangling.
            if (live == 4) oldest->cut = true;
            const AudioClip& clip = clips[next(static_cast<uint32_t>(clips.size()))];
            VoiceId id = backend.Play(clip, 1, false, false, owner);
            ASSERT_TRUE(id);
            // Samples to microseconds, multiplied first so that the division stays exact: 4800 *
            // 1000 / 48 = 100000.
            started.push_back({id, now, now + clip.samples * 1000 / 48, false});
        } else if (action < 60 && !started.empty()) {
            // Picks among all plays so far, so many handles are stale. Stopping one must leave the
            // voice now in its slot alone, and marking an ended record as cut changes nothing,
            // since time never goes back.
            Started& s = started[next(static_cast<uint32_t>(started.size()))];
            backend.Stop(s.id);
            s.cut = true;
        }
        for (const Started& s : started)
            ASSERT_EQ(backend.State(s.id), sounding(s, now) ? VoiceState::Playing : VoiceState::Stopped)
                << "step " << step << ", voice started at " << s.startMicros;
    }
}

// The length in seconds is samples divided by frequency, so a frequency of 0 gives no end time to
// schedule. The backend is not handed the world, yet its error is read from that world's trace.
TEST(RecordingAudioBackendTest, AClipWithNoSampleRateIsRefused) {
    World world;
    world.trace().SetCapture(true);
    RecordingAudioBackend backend(2);
    AudioClip broken = MakeClip("sounds/test/broken", 100);
    broken.frequency = 0;
    EXPECT_FALSE(backend.Play(broken, 1, false, false, {}));
    auto logs = world.trace().CapturedOf("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "error");
}

}  // namespace
}  // namespace brasslyn
