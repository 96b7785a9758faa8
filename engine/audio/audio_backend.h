#pragma once
// What an audio device does for the engine: it plays clips on voices. A voice is one clip playing
// once or looping at a volume; the audio sources group voices (their clip and their one-shots) and
// the world's AudioSystem picks the backend. Voice clocks run on the world's unscaled time, brought
// forward by AdvanceTo, so two runs of the same frames give the same positions.
#include <cstdint>
#include <span>

#include "engine/core/object.h"

namespace brasslyn {

struct AudioClip;

// A handle to a voice. Slot 0 is never handed out, so a zero id is "no voice"; the generation makes
// a handle to a voice that ended (or was taken for a newer sound) read as stopped.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const VoiceId&) const = default;
    constexpr explicit operator bool() const { return slot != 0; }
};

enum class VoiceState { Stopped, Playing, Paused };

// One voice as the backend tracks it, in game time.
struct Voice {
    const AudioClip* clip = nullptr;
    ObjectId owner;  // the audio source that started it
    float volume = 1.0f;
    bool loop = false;
    bool muted = false;  // silent, yet its position runs on
    bool paused = false;
    bool active = false;
    uint32_t generation = 0;
    int64_t startMicros = 0;       // when it started
    int64_t pausedMicros = 0;      // time spent paused, not counting a pause still running
    int64_t pauseStartMicros = 0;  // when the running pause began
    int64_t lengthMicros = 0;      // the clip's length

    // Time played since the start, pauses left out.
    int64_t ElapsedMicros(int64_t nowMicros) const;
    // True when a one-shot has played to its end (a looping voice never ends by itself).
    bool RanOut(int64_t nowMicros) const;
    // Seconds into the clip: wraps for a looping voice, stops at the end for a one-shot.
    float Position(int64_t nowMicros) const;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Prepares the clip once (the sound device decodes it); later calls answer from the cache.
    // False, logged the first time, when the clip cannot be played.
    virtual bool Load(const AudioClip& clip) = 0;
    // Brings every voice up to the game clock and frees the one-shots that have ended.
    virtual void AdvanceTo(int64_t nowMicros) = 0;

    // A new voice playing clip from its start, or an empty id (logged) when it cannot play. When
    // every voice is busy the oldest one-shot is cut to make room.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool muted, ObjectId owner) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
    virtual void SetMuted(VoiceId voice, bool muted) = 0;
    virtual void StopAll() = 0;

    // Stopped for a voice that ended, was stopped, or was never started.
    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a stopped voice.
    virtual float Position(VoiceId voice) const = 0;
    // Every voice slot; the live ones have active set. Slot i answers VoiceId{i + 1, ...}.
    virtual std::span<const Voice> voices() const = 0;
};

}  // namespace brasslyn
