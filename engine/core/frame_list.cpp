#include "engine/core/frame_list.h"

#include <algorithm>

namespace brasslyn {

void FrameList::DropCleared() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    ++revision_;
}

void FrameList::clear() {
    entries_.clear();
    quiet_.clear();
    ++revision_;
}

const std::vector<uint32_t>& FrameList::QuietPlaces() {
    if (quietRevision_ == revision_) return quiet_;
    quiet_.clear();  // keeps its room: rebuilding it allocates nothing once it has grown
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].mayRun && entries_[i].onlyOn == 0) quiet_.push_back(static_cast<uint32_t>(i));
    quietRevision_ = revision_;
    return quiet_;
}

}  // namespace brasslyn
