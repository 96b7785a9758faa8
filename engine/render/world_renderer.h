#pragma once
// Draws the world: sprite renderers and world-space particle emitters, ordered by sortingOrder and
// then by hierarchy order (depth first, parents before children, siblings in order), through the
// main camera; then the enabled camera image filters. Objects under a Canvas are the UI's.
#include <vector>

#include "engine/core/math.h"

namespace brasslyn {

class World;
class GameObject;
class Camera;
class Component;
class ImageFilter;
class RenderDevice;

class WorldRenderer {
  public:
    // Clears to the main camera's background colour and draws the world.
    void Draw(World& world, RenderDevice& device);
    void DrawFilters(World& world, RenderDevice& device);

  private:
    void Collect(GameObject& object);
    struct Item {
        int sortingOrder;
        int hierarchyIndex;
        Component* component;
    };
    std::vector<Item> items_;  // reused every frame
    std::vector<ImageFilter*> filters_;
    Camera* camera_ = nullptr;
    int counter_ = 0;
};

}  // namespace brasslyn
