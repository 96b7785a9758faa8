#pragma once
// One of the frame's handler lists (the Update or the LateUpdate pass), in creation order. Beside
// the entries it keeps two sets of places: those of the entries that may run (not paused, not
// found off), and of those among them that run in a frame without input (not waiting for some
// input, UpdateOnlyOn). Most entries of a full scene are paused or wait (a menu's animators, the
// touch handling), so a pass walks one of the sets, not the list. The sets are kept up to date as
// entries change, so a component that pauses or resumes itself costs a search of them; they are
// made again only after the list is compacted. Every change to an entry moves the revision on, so
// a pass can tell that the places moved under it (World::RunPass).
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
        auto place = static_cast<uint32_t>(entries_.size() - 1);
        if (!placesStale_) {
            runnable_.push_back(place);
            if (onlyOn == 0) quiet_.push_back(place);
        }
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

    // The places, in order, of the entries that may run, and of those that may run in a frame
    // without input.
    const std::vector<uint32_t>& RunnablePlaces() {
        if (placesStale_) MakePlaces();
        return runnable_;
    }
    const std::vector<uint32_t>& QuietPlaces() {
        if (placesStale_) MakePlaces();
        return quiet_;
    }
    // Where in places (one of the two) the first place at or after `place` is.
    static size_t IndexFrom(const std::vector<uint32_t>& places, size_t place);

  private:
    static bool IsQuiet(const Entry& e) { return e.mayRun && e.onlyOn == 0; }
    void Change(size_t place, Entry now);
    void MakePlaces();

    std::vector<Entry> entries_;
    std::vector<uint32_t> runnable_, quiet_;
    uint64_t revision_ = 1;
    bool placesStale_ = false;  // the places are made again when next asked for
};

}  // namespace brasslyn
