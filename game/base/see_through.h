#pragma once
// The see-through view's question to a gun: what is inside it right now. Each part of the gun adds
// what it knows from its own fields (a label, its state in words, a round count where it holds
// several, and the object to outline); the list is filled afresh each time it is asked and keeps
// nothing, so it can never drift from the gun. Fixed room: asking allocates nothing.
#include <array>

namespace brasslyn {

class GameObject;

struct SeeThroughPart {
    const char* label =
        "";  // "Safety", "Hammer", "Chamber", "Slide", "Magazine", "Bolt", "Top cover", "Belt"
    const char* state = "";  // "on", "off", "cocked", "down", "round", "empty", "in", "out", "back", ...
    int rounds = -1;         // rounds held (magazine, belt); -1 where a count means nothing
    const GameObject* where = nullptr;  // the object the view outlines
};

class SeeThroughList {
  public:
    static constexpr int kCapacity = 24;
    void Add(const char* label, const char* state, const GameObject* where, int rounds = -1) {
        if (size_ < kCapacity) parts_[size_++] = {label, state, rounds, where};
    }
    int size() const { return size_; }
    const SeeThroughPart& operator[](int i) const { return parts_[i]; }
    const SeeThroughPart* begin() const { return parts_.data(); }
    const SeeThroughPart* end() const { return parts_.data() + size_; }
    void Clear() { size_ = 0; }

  private:
    std::array<SeeThroughPart, kCapacity> parts_{};
    int size_ = 0;
};

}  // namespace brasslyn
