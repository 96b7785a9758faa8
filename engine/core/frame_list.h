#pragma once
// One of the frame's handler lists (the Update or the LateUpdate pass), in creation order. Beside
// the entries it keeps the places of those that run in a frame without input: not paused and not
// waiting for some input (UpdateOnlyOn). Most frames are such frames, and most entries of a full
// scene wait in them (a menu's animators, the touch handling), so those frames walk the places
// alone. The places are kept up to date as entries change, so a component that pauses or resumes
// itself costs a search of the places, not a walk of the list; they are made again only after the
// list is compacted. Every change to an entry moves the revision on, so a pass can tell that the
// places moved under it (World::RunPass).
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

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t place) const { return entries_[place]; }
    uint64_t revision() const { return revision_; }
    // Whether the entry at `place` is the component's (its kept place may be stale or cleared).
    bool Holds(size_t place, const Component& component) const {
        return place < entries_.size() && entries_[place].component == &component;
    }

    size_t Add(Component* component, uint8_t onlyOn) {
        entries_.push_back({component, true, onlyOn});
        ++revision_;
        size_t place = entries_.size() - 1;
        if (onlyOn == 0 && !quietStale_) quiet_.push_back(static_cast<uint32_t>(place));
        return place;
    }
    void SetMayRun(size_t place, bool mayRun) {
        if (entries_[place].mayRun == mayRun) return;
        Change(place, {entries_[place].component, mayRun, entries_[place].onlyOn});
    }
    void SetOnlyOn(size_t place, uint8_t onlyOn) {
        if (entries_[place].onlyOn == onlyOn) return;
        Change(place, {entries_[place].component, entries_[place].mayRun, onlyOn});
    }
    void Clear(size_t place) { Change(place, {nullptr, false, 0}); }
    // Drops the cleared entries; the caller renumbers the places its components keep.
    void DropCleared();
    void clear();

    // The places, in order, of the entries that may run in a frame without input.
    const std::vector<uint32_t>& QuietPlaces();
    // Where in QuietPlaces() the first place at or after `place` is.
    size_t QuietFrom(size_t place) const;

  private:
    static bool IsQuiet(const Entry& e) { return e.mayRun && e.onlyOn == 0; }
    void Change(size_t place, Entry now);

    std::vector<Entry> entries_;
    std::vector<uint32_t> quiet_;
    uint64_t revision_ = 1;
    bool quietStale_ = false;  // the places are made again when next asked for
};

}  // namespace brasslyn
