#pragma once
// 2D hit tests. Placeholder: colliders and point queries replace this file.
namespace brasslyn {

class World;

class Physics2D {
  public:
    explicit Physics2D(World& world) : world_(&world) {}
    void Step();

  private:
    World* world_;
};

}  // namespace brasslyn
