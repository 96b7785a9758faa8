#pragma once
#include <string>
#include <vector>

namespace brasslyn {

class GameObject;

// A loaded scene: its build index, name and root objects in hierarchy order. Besides the active
// scene the world keeps one for objects that survive loads and one for prefab templates.
class Scene {
  public:
    int buildIndex = -1;
    std::string name;
    std::vector<GameObject*> roots;
};

}  // namespace brasslyn
