#include "engine/core/frame_list.h"

#include <algorithm>

namespace brasslyn {

namespace {

// Puts place into the sorted places or takes it out.
void Keep(std::vector<uint32_t>& places, size_t place, bool in) {
    auto at = std::lower_bound(places.begin(), places.end(), static_cast<uint32_t>(place));
    if (in)
        places.insert(at, static_cast<uint32_t>(place));
    else
        places.erase(at);
}

}  // namespace

void FrameList::Change(size_t place, Entry now) {
    Entry was = entries_[place];
    entries_[place] = now;
    ++revision_;
    if (placesStale_) return;
    if (was.mayRun != now.mayRun) Keep(runnable_, place, now.mayRun);
    if (IsQuiet(was) != IsQuiet(now)) Keep(quiet_, place, IsQuiet(now));
}

void FrameList::DropCleared() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    ++revision_;
    placesStale_ = true;  // the places have moved
}

void FrameList::clear() {
    entries_.clear();
    runnable_.clear();
    quiet_.clear();
    ++revision_;
    placesStale_ = false;
}

void FrameList::MakePlaces() {
    // Clearing keeps their room: making them again allocates nothing once they have grown.
    runnable_.clear();
    quiet_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].mayRun) runnable_.push_back(static_cast<uint32_t>(i));
        if (IsQuiet(entries_[i])) quiet_.push_back(static_cast<uint32_t>(i));
    }
    placesStale_ = false;
}

size_t FrameList::IndexFrom(const std::vector<uint32_t>& places, size_t place) {
    auto at = std::lower_bound(places.begin(), places.end(), static_cast<uint32_t>(place));
    return static_cast<size_t>(at - places.begin());
}

}  // namespace brasslyn
