#pragma once
// The handgun test scene holding one of the special handguns, with what their tests share: the
// n-th part of a class, what the gun events hub announces, and counts of traced sounds.
#include <string>
#include <vector>

#include "game/base/gun_events.h"
#include "tests/handgun/handgun_fixture.h"

namespace brasslyn::testing {

class SpecialScene : public HandgunScene {
  public:
    explicit SpecialScene(GunType gun) : HandgunScene(gun) {
        GunEvents& events = world->Service<GunEvents>();
        roundsHandle_ = events.roundsChanged.AddListener([this](int n) { rounds.push_back(n); });
    }
    ~SpecialScene() { world->Service<GunEvents>().roundsChanged.RemoveListener(roundsHandle_); }

    template <class T>
    T* Nth(int n) {
        for (auto& e : gun().gunElementList)
            if (auto* t = dynamic_cast<T*>(e.get()))
                if (n-- == 0) return t;
        return nullptr;
    }
    int SoundCount(const std::string& suffix) const {
        int n = 0;
        for (const std::string& name : Sounds())
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                ++n;
        return n;
    }
    int Shots() const { return Count("shot"); }

    std::vector<int> rounds;  // every count announced to the HUD, in order

  private:
    EventHandle roundsHandle_ = 0;
};

}  // namespace brasslyn::testing
