/*
 * Plays the game's voices through SDL_mixer, whose functions are reached through a table of
 * pointers filled when the first device opens. The voice table decides which slot a sound gets and
 * remembers its state, while the mixer channel of the same number makes the sound, so each
 * operation has to keep the two in step. AdvanceTo carries the game's clock in and frees the slots
 * whose channels have finished. The summed output passes through the limiter on the mixer's own
 * thread.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/core/shared_library.h"
#include "engine/core/world.h"

namespace brasslyn {

namespace {

// SDL_mixer, with the decoders of a dozen formats behind it (FluidSynth, JACK, Opus, Vorbis...),
// is opened when the sound device is, so a run that plays no sound (headless, tests, tools) starts
// without it. The header gives the signatures; nothing links against the library.
struct MixerLibrary {
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_SetPostMix) SetPostMix;
    decltype(&::Mix_Volume) Volume;
};

// Opened once, with the first sound device.
const MixerLibrary* LoadMixer(std::string* error) {
    // A function pointer added to MixerLibrary needs its Bind line here as well.
    return OpenTableOnce<MixerLibrary>(
        "libSDL2_mixer-2.0.so.0",
        [](SharedLibrary& lib, MixerLibrary& table) {
            lib.Bind(table.AllocateChannels, "Mix_AllocateChannels");
            lib.Bind(table.CloseAudio, "Mix_CloseAudio");
            lib.Bind(table.FreeChunk, "Mix_FreeChunk");
            lib.Bind(table.HaltChannel, "Mix_HaltChannel");
            lib.Bind(table.LoadWAV, "Mix_LoadWAV");
            lib.Bind(table.OpenAudio, "Mix_OpenAudio");
            lib.Bind(table.Pause, "Mix_Pause");
            lib.Bind(table.PlayChannel, "Mix_PlayChannel");
            lib.Bind(table.Playing, "Mix_Playing");
            lib.Bind(table.QuerySpec, "Mix_QuerySpec");
            lib.Bind(table.Resume, "Mix_Resume");
            lib.Bind(table.SetPostMix, "Mix_SetPostMix");
            lib.Bind(table.Volume, "Mix_Volume");
            return std::string();
        },
        error);
}

const MixerLibrary* mix = nullptr;  // set by the first device opened

}  // namespace

SdlAudioBackend::SdlAudioBackend(int voiceCount) : table_(voiceCount) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int voiceCount, std::string* error) {
    // The table outlives the backend, so a later Open reuses it and goes straight to the device.
    if (!mix && !(mix = LoadMixer(error))) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    // Mix_GetError is a macro over SDL_GetError, so it works without an entry in the table. On
    // failure the audio subsystem started above is given back.
    if (mix->OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(voiceCount));
    // One mixer channel per voice slot: this is what lets slot numbers be passed as channel
    // numbers everywhere below.
    mix->AllocateChannels(backend->table_.capacity());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on another rate or channel count than was asked for, so the real
    // values are read back.
    mix->QuerySpec(&frequency, &format, &channels);
    // The master bus: voices play kHeadroom below full scale (ApplyVolume), the limiter takes the rest.
    backend->outChannels_ = std::max(1, channels);
    // The callback reads the stream as 16-bit samples, so it is installed only for that format.
    if (format == AUDIO_S16SYS)
        mix->SetPostMix(
            [](void* self, Uint8* stream, int bytes) {
                // The byte count becomes a sample count over all channels: 2048 bytes are 1024
                // samples, or 512 stereo frames.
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

// The post-mix callback holds a raw pointer to this object, so it is removed first. Channels are
// halted before their chunks are freed, and the device closes after that.
SdlAudioBackend::~SdlAudioBackend() {
    mix->SetPostMix(nullptr, nullptr);
    mix->HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) mix->FreeChunk(chunk);
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    // The key is the file, so clips that share a file share one chunk. A failed load is stored as
    // nullptr too, and is neither retried nor logged again.
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = mix->LoadWAV(clip.file.c_str());
    if (!chunk) Debug::LogError("Audio clip {}: cannot load {}: {}", clip.name, clip.file, Mix_GetError());
    chunks_.emplace(clip.file, chunk);
    return chunk;
}

bool SdlAudioBackend::Load(const AudioClip& clip) {
    return Chunk(clip) != nullptr;
}

bool SdlAudioBackend::ChannelPlaying(int slot) const {
    return mix->Playing(slot) != 0;  // paused channels count as playing here
}

void SdlAudioBackend::AdvanceTo(int64_t nowMicros) {
    table_.SetNow(nowMicros);
    // Release may change the live list, so the walk runs from the end: the indices still to be
    // visited lie below the one just released.
    std::span<const int> live = table_.liveSlots();
    for (size_t i = live.size(); i-- > 0;)
        if (!ChannelPlaying(live[i])) table_.Release(live[i]);
}

void SdlAudioBackend::ApplyVolume(int slot, const Voice& voice) {
    // Mixer volumes are whole steps up to MIX_MAX_VOLUME, which is 128: a gain of 0.3 gives 38.4,
    // rounded to 38. Muting sends 0 but leaves voice.volume alone, so unmuting brings the old
    // level back.
    float gain = voice.volume * MasterLimiter::kHeadroom;
    mix->Volume(slot, voice.muted ? 0 : static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool muted, ObjectId owner) {
    // The clip is loaded before a slot is acquired, so an unreadable file cannot cost another
    // sound its voice.
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return {};
    bool stolen = false;
    int slot = table_.Acquire(&stolen);
    if (slot < 0) {
        Debug::LogWarning("Audio: all {} voices are looping; {} is not played", table_.capacity(), clip.name);
        return {};
    }
    // A stolen slot's channel is still sounding its old clip.
    if (stolen) mix->HaltChannel(slot);
    VoiceId id = table_.Start(slot, clip, volume, loop, muted, owner);
    // A channel keeps the volume of its previous sound, so the new one is set before playback
    // starts.
    ApplyVolume(slot, *table_.Find(id));
    // The mixer's loop count is the number of repeats: -1 repeats without end, 0 plays once. If
    // the channel does not start, the slot is released again.
    if (mix->PlayChannel(slot, chunk, loop ? -1 : 0) < 0) {
        Debug::LogError("Audio clip {}: cannot play: {}", clip.name, Mix_GetError());
        table_.Release(slot);
        return {};
    }
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    // An id the table no longer finds is ignored, as it is in Pause, Resume, SetVolume and
    // SetMuted.
    if (!table_.Find(voice)) return;
    int slot = VoiceTable::SlotOf(voice);
    mix->HaltChannel(slot);
    table_.Release(slot);
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = table_.Find(voice)) {
        mix->Pause(VoiceTable::SlotOf(voice));
        table_.Pause(*v);
    }
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = table_.Find(voice)) {
        mix->Resume(VoiceTable::SlotOf(voice));
        table_.Resume(*v);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = table_.Find(voice)) {
        // The level is stored even while the voice is muted, and ApplyVolume keeps the channel at
        // 0 until then.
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
    mix->HaltChannel(-1);
    for (int i = 0; i < table_.capacity(); ++i) table_.Release(i);
}

VoiceState SdlAudioBackend::State(VoiceId voice) const {
    const Voice* v = table_.Find(voice);
    // The channel is asked too, so a sound that has run out reads as Stopped even before AdvanceTo
    // releases its slot. Since the mixer counts paused channels as playing, the table's flag tells
    // the two apart.
    if (!v || !ChannelPlaying(VoiceTable::SlotOf(voice))) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float SdlAudioBackend::Position(VoiceId voice) const {
    // A voice that is not Stopped was found in the table, so Find cannot return null here. The
    // position follows the time last given to AdvanceTo, not the mixer's progress.
    return State(voice) == VoiceState::Stopped ? 0.0f : table_.Find(voice)->Position(table_.now());
}

bool UseSdlAudio(World& world) {
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(AudioSystem::kVoiceCount, &error);
    if (!backend) {
        world.log().Write(
            LogLevel::Warning,
            fmt::format("Audio: cannot open the sound device ({}); the game goes on without sound", error));
        // The caller needs no fallback of its own: the recording backend is installed here.
        UseRecordingAudio(world);
        return false;
    }
    AudioSystem::Of(world).UseBackend(std::move(backend));
    return true;
}

}  // namespace brasslyn
