#pragma once
// Tweens and delayed calls. Placeholder: the full manager replaces this file.
namespace brasslyn {

class World;
struct Time;

class TweenManager {
  public:
    explicit TweenManager(World& world) : world_(&world) {}
    void Advance(const Time& time);

  private:
    World* world_;
};

}  // namespace brasslyn
