#pragma once
// The fixed set of voices a backend plays on, with their game-time clocks. Both backends keep one:
// the recording backend has nothing else, the SDL mixer plays voice slot i on mixer channel i.
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace brasslyn {

class VoiceTable {
  public:
    explicit VoiceTable(int capacity);

    int64_t now() const { return nowMicros_; }
    void SetNow(int64_t nowMicros) { nowMicros_ = nowMicros; }

    // The slot for a new voice: a free one, else the oldest one-shot's (*stolen is set, and the
    // caller cuts it on the device first), else -1 when every voice loops.
    int Acquire(bool* stolen);
    VoiceId Start(int slot, const AudioClip& clip, float volume, bool loop, bool muted, ObjectId owner);
    void Release(int slot);

    // The live voice a handle names, or nullptr.
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static int SlotOf(VoiceId id) { return static_cast<int>(id.slot) - 1; }

    void Pause(Voice& voice);
    void Resume(Voice& voice);

    std::span<const Voice> voices() const { return voices_; }
    std::span<Voice> voices() { return voices_; }
    int capacity() const { return static_cast<int>(voices_.size()); }
    // The slots of the live voices, in no order: a look for voices that have ended reads these
    // alone rather than the whole table. Walked from the back, a slot may be released as it goes.
    std::span<const int> liveSlots() const { return liveSlots_; }

  private:
    std::vector<Voice> voices_;
    std::vector<int> liveSlots_;    // room for every slot from the start
    std::vector<int> placeInLive_;  // by slot: its place in liveSlots_, or -1
    int64_t nowMicros_ = 0;
};

}  // namespace brasslyn
