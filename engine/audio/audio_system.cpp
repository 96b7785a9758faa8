/*
 * Keeps the audio backend of a world and hands it out with its voices brought up to the world's
 * clock. Callers reach it through Of, which ties the system to its world, then through backend(),
 * which advances time before returning. The state dump registered at the end takes the same path,
 * so it lists voices as they stand at that moment.
 */
#include "engine/audio/audio_system.h"

#include <cmath>

#include "engine/audio/recording_audio_backend.h"
#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scenario/state_dump.h"

namespace brasslyn {

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>(kVoiceCount)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) {
    AudioSystem& system = world.Service<AudioSystem>();
    // The constructor takes no world, so the link is made here; without it backend() would leave
    // the clocks standing.
    system.world_ = &world;
    return system;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Ignoring null keeps backend_ set at all times, which backend() relies on when it
    // dereferences it.
    if (!backend) return;
    backend_->StopAll();
    backend_ = std::move(backend);
}

AudioBackend& AudioSystem::backend() {
    if (world_) backend_->AdvanceTo(world_->time().unscaledTimeMicros);
    return *backend_;
}

RecordingAudioBackend* AudioSystem::recording() {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void UseRecordingAudio(World& world) {
    AudioSystem::Of(world).UseBackend(std::make_unique<RecordingAudioBackend>(AudioSystem::kVoiceCount));
}

namespace {

// The final state lists what is still sounding: {"audio": {"backend", "voices": [...]}}.
void DumpAudio(World& world, nlohmann::ordered_json& state) {
    AudioBackend& backend = AudioSystem::Of(world).backend();
    nlohmann::ordered_json voices = nlohmann::ordered_json::array();
    for (size_t i = 0; i < backend.voices().size(); ++i) {
        const Voice& v = backend.voices()[i];
        // Slots count from 1 because 0 means no voice: index 0 becomes slot 1.
        VoiceId id{static_cast<uint32_t>(i) + 1, v.generation};
        if (!v.active || backend.State(id) == VoiceState::Stopped) continue;
        // Looked up by id, as the source may be gone while its voice is listed; the path is then
        // empty.
        auto* source = dynamic_cast<Component*>(world.Resolve(v.owner));
        voices.push_back({{"clip", v.clip->name},
                          {"source", source ? source->gameObject().HierarchyPath() : ""},
                          {"time", std::round(backend.Position(id) * 1e4) / 1e4},
                          {"loop", v.loop},
                          {"volume", v.volume},
                          {"muted", v.muted},
                          {"paused", v.paused}});
    }
    state["audio"] = {{"backend", backend.name()}, {"voices", std::move(voices)}};
}

const bool kDumpRegistered = [] {
    Participants().state.push_back(DumpAudio);
    return true;
}();

}  // namespace

}  // namespace brasslyn
