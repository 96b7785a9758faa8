#pragma once
// 2D touch and trigger areas on an object, in its local space, following the object's world
// transform (position, rotation and scale). A disabled collider, or one on an inactive object, is
// not in the world's physics at all: it is never hit and sees no triggers.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace brasslyn {

class Collider2D : public Component {
    BRASSLYN_CLASS(Collider2D, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("offset", offset);
        v("isTrigger", isTrigger);
    }

    Vec2 offset;  // the shape's centre in the object's local space
    bool isTrigger = false;

    // Is the world point inside the shape?
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // The shape's centre in world space.
    virtual Vec2 WorldCentre() const;
    // The outline in world space (cleared first), or false for a circle, which gives its centre and
    // world radius instead.
    virtual bool WorldOutline(std::vector<Vec2>& out) const = 0;
    virtual float WorldRadius() const { return 0; }

    // Creation order in its world: among colliders drawn at the same order, the newer is on top.
    uint64_t serial() const { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t serial_ = 0;
};

class BoxCollider2D : public Collider2D {
    BRASSLYN_CLASS(BoxCollider2D, Collider2D)
  public:
    template <class V>
    void Reflect(V& v) {
        v("size", size);
    }
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 worldPoint) const override;
    bool WorldOutline(std::vector<Vec2>& out) const override;
};

// A circle stays a circle under scale: its radius grows with the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
    BRASSLYN_CLASS(CircleCollider2D, Collider2D)
  public:
    template <class V>
    void Reflect(V& v) {
        v("radius", radius);
    }
    float radius = 0.5f;

    bool OverlapPoint(Vec2 worldPoint) const override;
    bool WorldOutline(std::vector<Vec2>& out) const override;
    float WorldRadius() const override;
};

// A simple polygon (convex or not), its points in order, around offset in local space.
class PolygonCollider2D : public Collider2D {
    BRASSLYN_CLASS(PolygonCollider2D, Collider2D)
  public:
    template <class V>
    void Reflect(V& v) {
        v("points", points);
    }
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    bool OverlapPoint(Vec2 worldPoint) const override;
    Vec2 WorldCentre() const override;
    bool WorldOutline(std::vector<Vec2>& out) const override;
};

// Components that want to hear about trigger areas derive from this too.
class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    // other: the collider that began or stopped overlapping one of this object's colliders, where
    // at least one of the two is a trigger. Its object's tag says what it is.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

namespace geometry {
// Even-odd rule; points on the edge count as inside only by chance of rounding.
bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 p);
bool PolygonsOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b);
bool CirclePolygonOverlap(Vec2 centre, float radius, const std::vector<Vec2>& polygon);
}  // namespace geometry

}  // namespace brasslyn
