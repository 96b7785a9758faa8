#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace brasslyn {

SdlAudioBackend::SdlAudioBackend(int voiceCount) : table_(voiceCount) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int voiceCount, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(voiceCount));
    Mix_AllocateChannels(backend->table_.capacity());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The master bus: voices play kHeadroom below full scale (ApplyVolume), the limiter takes the rest.
    backend->outChannels_ = std::max(1, channels);
    if (format == AUDIO_S16SYS)
        Mix_SetPostMix(
            [](void* self, Uint8* stream, int bytes) {
                auto* backend = static_cast<SdlAudioBackend*>(self);
                auto* samples = reinterpret_cast<int16_t*>(stream);
                backend->limiter_.Process(
                    std::span<int16_t>(samples, static_cast<size_t>(bytes) / sizeof(int16_t)),
                    backend->outChannels_);
            },
            backend.get());
    Debug::Log("Audio: SDL mixer on the {} driver, {} Hz, {} output channels, {} voices, {}-sample buffer",
               SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown", frequency, channels,
               backend->table_.capacity(), kBufferSamples);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) Debug::LogError("Audio clip {}: cannot load {}: {}", clip.name, clip.file, Mix_GetError());
    chunks_.emplace(clip.file, chunk);
    return chunk;
}

bool SdlAudioBackend::Load(const AudioClip& clip) {
    return Chunk(clip) != nullptr;
}

bool SdlAudioBackend::ChannelPlaying(int slot) const {
    return Mix_Playing(slot) != 0;  // paused channels count as playing here
}

void SdlAudioBackend::AdvanceTo(int64_t nowMicros) {
    table_.SetNow(nowMicros);
    for (int i = 0; i < table_.capacity(); ++i)
        if (table_.voices()[static_cast<size_t>(i)].active && !ChannelPlaying(i)) table_.Release(i);
}

void SdlAudioBackend::ApplyVolume(int slot, const Voice& voice) {
    float gain = voice.volume * MasterLimiter::kHeadroom;
    Mix_Volume(slot, voice.muted ? 0 : static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool muted, ObjectId owner) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return {};
    bool stolen = false;
    int slot = table_.Acquire(&stolen);
    if (slot < 0) {
        Debug::LogWarning("Audio: all {} voices are looping; {} is not played", table_.capacity(), clip.name);
        return {};
    }
    if (stolen) Mix_HaltChannel(slot);
    VoiceId id = table_.Start(slot, clip, volume, loop, muted, owner);
    ApplyVolume(slot, *table_.Find(id));
    if (Mix_PlayChannel(slot, chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("Audio clip {}: cannot play: {}", clip.name, Mix_GetError());
        table_.Release(slot);
        return {};
    }
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (!table_.Find(voice)) return;
    int slot = VoiceTable::SlotOf(voice);
    Mix_HaltChannel(slot);
    table_.Release(slot);
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = table_.Find(voice)) {
        Mix_Pause(VoiceTable::SlotOf(voice));
        table_.Pause(*v);
    }
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = table_.Find(voice)) {
        Mix_Resume(VoiceTable::SlotOf(voice));
        table_.Resume(*v);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = table_.Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume(VoiceTable::SlotOf(voice), *v);
    }
}

void SdlAudioBackend::SetMuted(VoiceId voice, bool muted) {
    if (Voice* v = table_.Find(voice)) {
        v->muted = muted;
        ApplyVolume(VoiceTable::SlotOf(voice), *v);
    }
}

void SdlAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    for (int i = 0; i < table_.capacity(); ++i) table_.Release(i);
}

VoiceState SdlAudioBackend::State(VoiceId voice) const {
    const Voice* v = table_.Find(voice);
    if (!v || !ChannelPlaying(VoiceTable::SlotOf(voice))) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float SdlAudioBackend::Position(VoiceId voice) const {
    return State(voice) == VoiceState::Stopped ? 0.0f : table_.Find(voice)->Position(table_.now());
}

bool UseSdlAudio(World& world) {
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(AudioSystem::kVoiceCount, &error);
    if (!backend) {
        world.log().Write(
            LogLevel::Warning,
            fmt::format("Audio: cannot open the sound device ({}); the game goes on without sound", error));
        UseRecordingAudio(world);
        return false;
    }
    AudioSystem::Of(world).UseBackend(std::move(backend));
    return true;
}

}  // namespace brasslyn
