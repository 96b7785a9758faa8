#include "engine/core/frame_list.h"

#include <algorithm>

namespace brasslyn {

void FrameList::DropCleared() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    // The places have moved: set the bits again from the entries.
    quiet_.assign((entries_.size() + 63) / 64, 0);
    for (size_t i = 0; i < entries_.size(); ++i) Mark(i, entries_[i]);
}

void FrameList::clear() {
    entries_.clear();
    quiet_.clear();
}

}  // namespace brasslyn
