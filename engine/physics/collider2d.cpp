/*
 * Gives each collider shape a point test and a world-space outline or radius, and holds the
 * polygon and circle intersection tests that work on those outlines. A collider takes its serial
 * in Awake, enters the world's physics in OnEnable and leaves it in OnDisable; the serial has to
 * come first, because the physics list is sorted by it. Box and polygon carry a query point into
 * local space, while the circle compares distances in world space.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace brasslyn {

BRASSLYN_REGISTER(Collider2D)
BRASSLYN_REGISTER(BoxCollider2D)
BRASSLYN_REGISTER(CircleCollider2D)
BRASSLYN_REGISTER(PolygonCollider2D)

void Collider2D::Awake() {
    serial_ = world().physics().NextSerial();
}
void Collider2D::OnEnable() {
    world().physics().Register(*this);
}
void Collider2D::OnDisable() {
    world().physics().Unregister(*this);
}

Vec2 Collider2D::WorldCentre() const {
    return transform().TransformPoint(offset).xy();
}

// ---- box

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    // In local space a rotated box is still axis-aligned, so half sizes are enough: with size (2,
    // 1), a point (1, 0.5) away from offset is a corner and counts as inside.
    Vec3 local = transform().InverseTransformPoint(worldPoint);
    Vec2 d = local.xy() - offset;
    return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

bool BoxCollider2D::WorldOutline(std::vector<Vec2>& out) const {
    out.clear();
    Affine m = transform().LocalToWorld();
    Vec2 h = size * 0.5f;
    // The corners go round in order, since the polygon tests join each point to the one before it.
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        out.push_back(m.Point(offset + corner).xy());
    return true;
}

// ---- circle

float CircleCollider2D::WorldRadius() const {
    Vec3 s = transform().lossyScale();
    // The absolute values keep the radius positive on a mirrored object: radius 0.5 under scale
    // (-3, 2) gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    Vec2 d = worldPoint - WorldCentre();
    float r = WorldRadius();
    return Vec2::Dot(d, d) <= r * r;
}

bool CircleCollider2D::WorldOutline(std::vector<Vec2>& out) const {
    out.clear();
    return false;
}

// ---- polygon

bool PolygonCollider2D::OverlapPoint(Vec2 worldPoint) const {
    if (points.size() < 3) return false;
    Vec2 p = transform().InverseTransformPoint(worldPoint).xy() - offset;
    return geometry::PolygonContains(points, p);
}

// The mean of the points, not the centre of the area, so many points on one side pull it that way.
// Without points there is nothing to divide by and offset stands in.
Vec2 PolygonCollider2D::WorldCentre() const {
    if (points.empty()) return Collider2D::WorldCentre();
    Vec2 sum;
    for (Vec2 p : points) sum += p;
    return transform().TransformPoint(offset + sum / static_cast<float>(points.size())).xy();
}

bool PolygonCollider2D::WorldOutline(std::vector<Vec2>& out) const {
    out.clear();
    Affine m = transform().LocalToWorld();
    for (Vec2 p : points) out.push_back(m.Point(offset + p).xy());
    return true;
}

// ---- geometry

namespace geometry {

// Counts the edges crossed by a ray from p towards greater x; an odd count is inside. An empty
// polygon never enters the loop, so the wrapped value of j is not used.
bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vec2 a = polygon[i], b = polygon[j];
        // The first test passes only edges with one end above p, so the division is never by zero.
        // For p (0, 0) in a square from -0.5 to 0.5, the right edge toggles and the left does not:
        // inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

namespace {
// The ends of each segment must lie on opposite sides of the other's line; a cross product of zero
// is an end on that line, so touching counts.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           !(d1 == 0 && d2 == 0);  // collinear segments: left to the containment tests
}
float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    // t is how far along ab the nearest point lies, held to the segment's ends. A segment of no
    // length measures to a instead of dividing by zero.
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return Vec2::Dot(d, d);
}
}  // namespace

bool PolygonsOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (size_t i = 0, j = a.size() - 1; i < a.size(); j = i++)
        for (size_t k = 0, l = b.size() - 1; k < b.size(); l = k++)
            if (SegmentsCross(a[j], a[i], b[l], b[k])) return true;
    // With no crossing found, one outline may still lie wholly inside the other, and then its
    // first vertex shows it.
    return PolygonContains(a, b[0]) || PolygonContains(b, a[0]);
}

bool CirclePolygonOverlap(Vec2 centre, float radius, const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return false;
    // Needed for a small circle deep inside the polygon, which reaches no edge.
    if (PolygonContains(polygon, centre)) return true;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if (SegmentDistanceSquared(centre, polygon[j], polygon[i]) <= radius * radius) return true;
    return false;
}

}  // namespace geometry

}  // namespace brasslyn
