#pragma once
// Tells a world's observer that the shape of its hierarchy changed at an object in a way no
// handler announces: the object moved to another parent or to another place among its siblings,
// or a drawable that another system lists came or went on it. Systems that keep their own lists of
// part of the hierarchy (the UI's layout and draw lists) listen here instead of walking the tree
// every frame. One per world: `world.Service<HierarchyWatch>()`.
#include <functional>

namespace brasslyn {

class Transform;

struct HierarchyWatch {
    // Called before and after a change of parent, and after a change of sibling order.
    std::function<void(Transform&)> changed;
    void Changed(Transform& at) {
        if (changed) changed(at);
    }
};

}  // namespace brasslyn
