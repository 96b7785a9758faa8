#pragma once
// One of the frame's handler lists (the Update or the LateUpdate pass), in creation order. Beside
// the entries it keeps a bit for each place that runs in a frame without input: not paused, not
// found off and not waiting for some input (UpdateOnlyOn). Most frames are such frames, and most
// entries of a full scene wait in them (a menu's animators, the touch handling), so those frames
// step from one set bit to the next rather than down the list. A component that pauses or resumes
// itself flips its bit, and a pass under way sees the flip at once (World::RunPass).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brasslyn {

class Component;

class FrameList {
  public:
    // mayRun: false once a pass found the component not running (off, inactive or not started)
    // or it paused itself, so passes skip it unread; set again whenever it may run. onlyOn: its
    // UpdateOnlyOn bits. A destroyed component leaves a null entry until the flush drops it.
    struct Entry {
        Component* component;
        bool mayRun;
        uint8_t onlyOn;
    };
    static constexpr size_t kNone = SIZE_MAX;

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t place) const { return entries_[place]; }
    // Whether the entry at `place` is the component's (its kept place may be stale or cleared).
    bool Holds(size_t place, const Component& component) const {
        return place < entries_.size() && entries_[place].component == &component;
    }

    size_t Add(Component* component, uint8_t onlyOn) {
        entries_.push_back({component, true, onlyOn});
        size_t place = entries_.size() - 1;
        if (place / 64 >= quiet_.size()) quiet_.push_back(0);
        Mark(place, entries_[place]);
        return place;
    }
    void SetMayRun(size_t place, bool mayRun) {
        entries_[place].mayRun = mayRun;
        Mark(place, entries_[place]);
    }
    void SetOnlyOn(size_t place, uint8_t onlyOn) {
        entries_[place].onlyOn = onlyOn;
        Mark(place, entries_[place]);
    }
    void Clear(size_t place) {
        entries_[place] = {nullptr, false, 0};
        Mark(place, entries_[place]);
    }
    // Drops the cleared entries; the caller renumbers the places its components keep.
    void DropCleared();
    void clear();

    // The first place at or after `from` whose entry may run in a frame without input, or kNone.
    size_t NextQuietPlace(size_t from) const {
        size_t word = from / 64;
        if (word >= quiet_.size()) return kNone;
        uint64_t w = quiet_[word] & (~uint64_t{0} << (from % 64));
        while (w == 0) {
            if (++word == quiet_.size()) return kNone;
            w = quiet_[word];
        }
        return word * 64 + static_cast<size_t>(std::countr_zero(w));
    }

  private:
    void Mark(size_t place, const Entry& e) {
        uint64_t bit = uint64_t{1} << (place % 64);
        uint64_t& q = quiet_[place / 64];
        q = e.mayRun && e.onlyOn == 0 ? q | bit : q & ~bit;
    }

    std::vector<Entry> entries_;
    std::vector<uint64_t> quiet_;  // a bit for each place
};

}  // namespace brasslyn
