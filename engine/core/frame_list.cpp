#include "engine/core/frame_list.h"

#include <algorithm>

namespace brasslyn {

void FrameList::Change(size_t place, Entry now) {
    bool was = IsQuiet(entries_[place]);
    entries_[place] = now;
    ++revision_;
    if (was == IsQuiet(now) || quietStale_) return;
    auto at = std::lower_bound(quiet_.begin(), quiet_.end(), static_cast<uint32_t>(place));
    if (was)
        quiet_.erase(at);
    else
        quiet_.insert(at, static_cast<uint32_t>(place));
}

void FrameList::DropCleared() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    ++revision_;
    quietStale_ = true;  // the places have moved
}

void FrameList::clear() {
    entries_.clear();
    quiet_.clear();
    ++revision_;
    quietStale_ = false;
}

const std::vector<uint32_t>& FrameList::QuietPlaces() {
    if (!quietStale_) return quiet_;
    quiet_.clear();  // keeps its room: making it again allocates nothing once it has grown
    for (size_t i = 0; i < entries_.size(); ++i)
        if (IsQuiet(entries_[i])) quiet_.push_back(static_cast<uint32_t>(i));
    quietStale_ = false;
    return quiet_;
}

size_t FrameList::QuietFrom(size_t place) const {
    auto at = std::lower_bound(quiet_.begin(), quiet_.end(), static_cast<uint32_t>(place));
    return static_cast<size_t>(at - quiet_.begin());
}

}  // namespace brasslyn
