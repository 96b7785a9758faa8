#pragma once
// The SDL2_mixer backend: voice slot i plays on mixer channel i. The device opens at 48 kHz, 16-bit
// stereo with a 512-sample buffer (about 10.7 ms at 48 kHz), short enough that a shot is heard in
// the frame it is fired. Clips are decoded on first use and kept. SDL_mixer is one per process, so
// one world at a time plays through it. The library is opened with the device (a run that plays no
// sound does not load it); without it the device does not open and the game goes on unheard.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/master_limiter.h"
#include "engine/audio/voice_table.h"

struct Mix_Chunk;

namespace brasslyn {

class World;

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int kFrequency = 48000;
    static constexpr int kBufferSamples = 512;

    // Opens the sound device, or returns nullptr with the reason in *error.
    static std::unique_ptr<SdlAudioBackend> Open(int voiceCount, std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    bool Load(const AudioClip& clip) override;
    void AdvanceTo(int64_t nowMicros) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool muted, ObjectId owner) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(VoiceId voice, bool muted) override;
    void StopAll() override;
    VoiceState State(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    std::span<const Voice> voices() const override { return table_.voices(); }

  private:
    explicit SdlAudioBackend(int voiceCount);
    Mix_Chunk* Chunk(const AudioClip& clip);
    void ApplyVolume(int slot, const Voice& voice);
    bool ChannelPlaying(int slot) const;

    VoiceTable table_;
    MasterLimiter limiter_{kFrequency};  // runs on the mixer's thread, in its post-mix step
    int outChannels_ = 2;
    // By file; nullptr for a clip that could not be read (logged once).
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

// Plays through the sound device. When it cannot open (no sound card, no driver) the reason is
// logged as a warning and the world keeps the silent recording backend: the game goes on unheard.
// Returns whether the device opened.
bool UseSdlAudio(World& world);

}  // namespace brasslyn
