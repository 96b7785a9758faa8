/*
 * Plays clips as bookkeeping only: a voice table holds the slots and the current time, and what is
 * playing is worked out from those. AdvanceTo sets the time and frees ended one-shots; the other
 * calls look a handle up in the table first and do nothing, or answer stopped or 0, when it finds
 * no voice.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/core/log.h"

namespace brasslyn {

RecordingAudioBackend::RecordingAudioBackend(int voiceCount) : table_(voiceCount) {}

bool RecordingAudioBackend::Load(const AudioClip& clip) {
    if (clip.frequency > 0 && clip.samples >= 0) return true;
    Debug::LogError("Audio clip {}: frequency {} Hz and {} samples cannot be played", clip.name,
                    clip.frequency, clip.samples);
    return false;
}

void RecordingAudioBackend::AdvanceTo(int64_t nowMicros) {
    table_.SetNow(nowMicros);
    std::span<const int> live = table_.liveSlots();
    // Goes from the back, so a Release that shortens the live list does not make the walk skip a
    // slot.
    for (size_t i = live.size(); i-- > 0;) {
        int slot = live[i];
        if (table_.voices()[static_cast<size_t>(slot)].RanOut(nowMicros)) table_.Release(slot);
    }
}

VoiceId RecordingAudioBackend::Play(const AudioClip& clip, float volume, bool loop, bool muted,
                                    ObjectId owner) {
    // Tested before a slot is acquired, so an unplayable clip never cuts a sounding one-shot.
    if (!Load(clip)) return {};
    bool stolen = false;
    int slot = table_.Acquire(&stolen);
    if (slot < 0) {
        Debug::LogWarning("Audio: all {} voices are looping; {} is not played", table_.capacity(), clip.name);
        return {};
    }
    return table_.Start(slot, clip, volume, loop, muted, owner);
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    // The lookup keeps an old handle from ending a newer sound that has since taken the slot.
    if (table_.Find(voice)) table_.Release(VoiceTable::SlotOf(voice));
}

void RecordingAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = table_.Find(voice)) table_.Pause(*v);
}

void RecordingAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = table_.Find(voice)) table_.Resume(*v);
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = table_.Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioBackend::SetMuted(VoiceId voice, bool muted) {
    if (Voice* v = table_.Find(voice)) v->muted = muted;
}

void RecordingAudioBackend::StopAll() {
    for (int i = 0; i < table_.capacity(); ++i) table_.Release(i);
}

VoiceState RecordingAudioBackend::State(VoiceId voice) const {
    const Voice* v = table_.Find(voice);
    // A one-shot can be past its end yet still hold its slot until the next AdvanceTo, so the
    // clock is checked too.
    if (!v || v->RanOut(table_.now())) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float RecordingAudioBackend::Position(VoiceId voice) const {
    const Voice* v = table_.Find(voice);
    return v && !v->RanOut(table_.now()) ? v->Position(table_.now()) : 0.0f;
}

int RecordingAudioBackend::CountVoices(ObjectId owner) const {
    int n = 0;
    for (const Voice& v : table_.voices())
        if (v.active && v.owner == owner && !v.RanOut(table_.now())) ++n;
    return n;
}

}  // namespace brasslyn
