#pragma once
// The backend of headless runs and tests: no device, only the voice clocks. It answers exactly what
// is playing on which source and how far on, in game time, so traces and tests need no sound card.
// It is also the silent fallback when the sound device cannot open: the game behaves the same,
// only unheard.
#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_table.h"

namespace brasslyn {

class RecordingAudioBackend : public AudioBackend {
  public:
    explicit RecordingAudioBackend(int voiceCount);

    const char* name() const override { return "recording"; }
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

    // Live voices started by owner (playing or paused).
    int CountVoices(ObjectId owner) const;

  private:
    VoiceTable table_;
};

}  // namespace brasslyn
