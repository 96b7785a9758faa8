#pragma once
// The world's audio: which backend plays, brought up to the world's clock whenever a source talks
// to it. Headless runs and tests keep the recording backend it starts with; the windowed app picks
// the SDL mixer (UseSdlAudio in engine/sdl/sdl_audio.h) before the first scene loads.
//
// Audio runs on unscaled time, as a device would: a time scale of 0 does not hold the music.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace brasslyn {

class World;
class RecordingAudioBackend;

class AudioSystem {
  public:
    // Voices shared by every source of the world (and mixer channels on the SDL backend).
    static constexpr int kVoiceCount = 64;  // automatic fire keeps some 30 tails and drops sounding

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Of(World& world);

    // Replaces the backend; whatever the old one played stops. Choose before anything plays:
    // sources holding voices of the old backend find them stopped.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // The backend, with its voices brought up to the world's unscaled time.
    AudioBackend& backend();
    // The recording backend when it is the one in use, else nullptr.
    RecordingAudioBackend* recording();

  private:
    World* world_ = nullptr;
    std::unique_ptr<AudioBackend> backend_;
};

// Plays through the recording backend (the default): tracked in game time, no device.
void UseRecordingAudio(World& world);

}  // namespace brasslyn
