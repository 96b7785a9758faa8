/*
 * Keeps a fixed array of voices and works out how far each has played from game time alone. A
 * caller asks Acquire for a slot, then passes it to Start, which hands out a VoiceId that Find
 * accepts until the slot is released or started again. Start and Release keep liveSlots_ and
 * placeInLive_ in step, and times are measured against the clock last given to SetNow.
 */
#include "engine/audio/voice_table.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/core/time.h"

namespace brasslyn {

int64_t Voice::ElapsedMicros(int64_t nowMicros) const {
    // A paused voice stands still at the moment its pause began.
    int64_t end = paused ? pauseStartMicros : nowMicros;
    // Started at 100, paused for 30 in all, asked at 200: 70 micros.
    return std::max<int64_t>(0, end - startMicros - pausedMicros);
}

bool Voice::RanOut(int64_t nowMicros) const {
    if (lengthMicros <= 0) return true;
    return !loop && ElapsedMicros(nowMicros) >= lengthMicros;
}

float Voice::Position(int64_t nowMicros) const {
    if (lengthMicros <= 0) return 0.0f;
    int64_t elapsed = ElapsedMicros(nowMicros);
    // A loop of length 300 asked after 700 is at 100; a one-shot stays at its end.
    int64_t within = loop ? elapsed % lengthMicros : std::min(elapsed, lengthMicros);
    return static_cast<float>(MicrosToSeconds(within));
}

VoiceTable::VoiceTable(int capacity)
    : voices_(static_cast<size_t>(std::max(1, capacity))), placeInLive_(voices_.size(), -1) {
    liveSlots_.reserve(voices_.size());
}

int VoiceTable::Acquire(bool* stolen) {
    *stolen = false;
    int oldest = -1;
    for (int i = 0; i < capacity(); ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.active) return i;
        if (!v.loop && (oldest < 0 || v.startMicros < voices_[static_cast<size_t>(oldest)].startMicros))
            oldest = i;
    }
    *stolen = oldest >= 0;
    return oldest;
}

VoiceId VoiceTable::Start(int slot, const AudioClip& clip, float volume, bool loop, bool muted,
                          ObjectId owner) {
    Voice& v = voices_[static_cast<size_t>(slot)];
    // The count survives the reset below, so handles from the slot's earlier voice stop matching.
    uint32_t generation = v.generation + 1;
    v = Voice{};
    v.clip = &clip;
    v.owner = owner;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.muted = muted;
    v.active = true;
    v.generation = generation;
    // A stolen slot is still in the live list and must not be added twice.
    if (placeInLive_[static_cast<size_t>(slot)] < 0) {
        placeInLive_[static_cast<size_t>(slot)] = static_cast<int>(liveSlots_.size());
        liveSlots_.push_back(slot);
    }
    v.startMicros = nowMicros_;
    v.lengthMicros = clip.frequency > 0 ? clip.samples * kMicrosPerSecond / clip.frequency : 0;
    return VoiceId{static_cast<uint32_t>(slot) + 1, generation};
}

void VoiceTable::Release(int slot) {
    voices_[static_cast<size_t>(slot)].active = false;
    int place = placeInLive_[static_cast<size_t>(slot)];
    if (place < 0) return;
    // The last live slot fills the gap; the -1 is written last because moved may be slot itself.
    int moved = liveSlots_.back();
    liveSlots_[static_cast<size_t>(place)] = moved;
    placeInLive_[static_cast<size_t>(moved)] = place;
    liveSlots_.pop_back();
    placeInLive_[static_cast<size_t>(slot)] = -1;
}

Voice* VoiceTable::Find(VoiceId id) {
    int slot = SlotOf(id);
    if (slot < 0 || slot >= capacity()) return nullptr;
    Voice& v = voices_[static_cast<size_t>(slot)];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const Voice* VoiceTable::Find(VoiceId id) const {
    return const_cast<VoiceTable*>(this)->Find(id);
}

void VoiceTable::Pause(Voice& v) {
    if (v.paused) return;
    v.paused = true;
    v.pauseStartMicros = nowMicros_;
}

void VoiceTable::Resume(Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    v.pausedMicros += nowMicros_ - v.pauseStartMicros;
}

}  // namespace brasslyn
