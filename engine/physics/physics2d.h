#pragma once
// The world's 2D hit tests: point queries (a zero-length ray at a world point) and trigger areas.
//
// Which collider a point query returns when several overlap the point: the one drawn on top. The
// draw order of an object is the sorting order of the first sprite (any DrawOrdered component) on
// the object or its nearest ancestor with one, 0 without; SetDrawOrderQuery replaces the rule. Among equal
// orders the newer collider wins (it was made, and is drawn, later). Triggers answer point queries too unless
// queriesHitTriggers is false.
//
// Trigger areas: at the start of each frame (before Start and Update) every pair of enabled
// colliders on different active objects, at least one a trigger, is tested; a pair that began to
// overlap gets OnTriggerEnter2D on the TriggerListener components of both objects, one that ended
// gets OnTriggerExit2D. Disabling or destroying a collider (or deactivating its object) ends its
// overlaps at once with OnTriggerExit2D to the other side's listeners. Rigid bodies and layers do
// not exist: any two colliders can meet.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace brasslyn {

class World;
class GameObject;
class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    explicit Physics2D(World& world);
    ~Physics2D();

    // The collider drawn on top at a world point, or an empty hit.
    RaycastHit2D Raycast(Vec2 worldPoint) const;
    Collider2D* OverlapPoint(Vec2 worldPoint) const { return Raycast(worldPoint).collider; }
    bool queriesHitTriggers = true;

    void SetDrawOrderQuery(std::function<int(const GameObject&)> query) { drawOrder_ = std::move(query); }
    // Without an installed query: the order of the first DrawOrdered component (a sprite) on the
    // object or its nearest ancestor, else 0.
    int DrawOrder(const GameObject& object) const;

    // Trigger enter and exit events; World::Step calls it once a frame.
    void Step();

    // ---- kept by the colliders themselves
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    uint64_t NextSerial() { return ++serial_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

  private:
    struct Pair {
        ObjectId a, b;  // a was made before b
        uint64_t key;   // both serials: the older in the high half
        bool operator<(const Pair& o) const { return key < o.key; }
        bool operator==(const Pair& o) const { return key == o.key; }
    };
    bool Overlap(const Collider2D& a, const Collider2D& b);
    void Notify(const Pair& pair, bool enter);

    World* world_;
    std::vector<Collider2D*> colliders_;  // enabled colliders on active objects, in creation order
    std::function<int(const GameObject&)> drawOrder_;
    uint64_t serial_ = 0;
    std::vector<Pair> current_, previous_, exits_, enters_;
    std::vector<Vec2> outlineA_, outlineB_;
};

}  // namespace brasslyn
