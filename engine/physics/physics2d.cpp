/*
 * Keeps the registered colliders in creation order and answers from that list which one is on top
 * at a point and which trigger pairs began or stopped overlapping. Step collects the overlapping
 * pairs, compares them with those of the step before and passes the differences to Notify.
 * Unregister works on the same remembered pairs, so an exit it sends between steps is not sent
 * again by the next one.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/draw_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

namespace brasslyn {

int Physics2D::DrawOrder(const GameObject& object) const {
    if (drawOrder_) return drawOrder_(object);
    // The nearest object with a DrawOrdered component decides, so a collider on a bare child takes
    // its parent's order.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* d = dynamic_cast<const DrawOrdered*>(c.get())) return d->DrawOrder();
    return 0;
}

Physics2D::Physics2D(World& world) : world_(&world) {
    colliders_.reserve(64);
    current_.reserve(16);
    previous_.reserve(16);
    exits_.reserve(16);
    enters_.reserve(16);
}

Physics2D::~Physics2D() = default;

void Physics2D::Register(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    // Kept in creation order, so the same scene always gives the same winner and event order.
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), collider.serial(),
                               [](uint64_t s, const Collider2D* c) { return s < c->serial(); });
    colliders_.insert(at, &collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    std::erase(colliders_, &collider);
    // Disabling or destroying a collider ends its overlaps at once, while it can still be named.
    ObjectId id = collider.id();
    for (size_t i = 0; i < previous_.size();) {
        if (previous_[i].a == id || previous_[i].b == id) {
            // The pair is copied and erased before anyone is told, because a handler that disables
            // another collider comes back into this method and must not find the same pair again.
            Pair p = previous_[i];
            previous_.erase(previous_.begin() + static_cast<long>(i));
            Notify(p, false);
            i = 0;  // a handler may have changed the list
        } else {
            ++i;
        }
    }
}

RaycastHit2D Physics2D::Raycast(Vec2 worldPoint) const {
    RaycastHit2D best;
    int bestOrder = 0;
    for (Collider2D* c : colliders_) {
        if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        if (!c->OverlapPoint(worldPoint)) continue;
        int order = DrawOrder(c->gameObject());
        // The first hit is taken whatever its order, so a lone collider with a negative order
        // still beats the starting 0.
        if (!best || order >= bestOrder) {  // later in creation order wins a tie
            best.collider = c;
            bestOrder = order;
        }
    }
    // Filled in on a miss too; only the collider pointer tells whether something was hit.
    best.point = worldPoint;
    return best;
}

// The outline buffers are members so that their storage is reused from pair to pair. A shape
// without an outline is tested by centre and radius, and two circles that just touch count as
// overlapping.
bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) {
    bool aPoly = a.WorldOutline(outlineA_);
    bool bPoly = b.WorldOutline(outlineB_);
    if (aPoly && bPoly) return geometry::PolygonsOverlap(outlineA_, outlineB_);
    if (aPoly) return geometry::CirclePolygonOverlap(b.WorldCentre(), b.WorldRadius(), outlineA_);
    if (bPoly) return geometry::CirclePolygonOverlap(a.WorldCentre(), a.WorldRadius(), outlineB_);
    Vec2 d = a.WorldCentre() - b.WorldCentre();
    float r = a.WorldRadius() + b.WorldRadius();
    return Vec2::Dot(d, d) <= r * r;
}

void Physics2D::Step() {
    current_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& a = *colliders_[i];
        if (a.IsDestroyPending()) continue;
        // Starting after i visits each pair once and makes a the older collider, as Pair expects.
        for (size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider2D& b = *colliders_[j];
            if (!a.isTrigger && !b.isTrigger) continue;
            if (b.IsDestroyPending() || &a.gameObject() == &b.gameObject()) continue;
            // The key sorts by the older serial, then the newer: serials 3 and 7 give 3 in the
            // high half and 7 in the low.
            if (Overlap(a, b))
                current_.push_back({a.id(), b.id(), (a.serial() << 32) | (b.serial() & 0xFFFFFFFFu)});
        }
    }
    // set_difference and binary_search need sorted lists. previous_ stays sorted because it was
    // sorted here a step ago and Unregister only erases from it.
    std::sort(current_.begin(), current_.end());
    // The pair lists are settled before any handler runs, so handlers may change colliders freely.
    exits_.clear();
    enters_.clear();
    std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                        std::back_inserter(exits_));
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(enters_));
    // Swapped before any handler runs, so that an Unregister from inside one removes pairs from
    // the new list, which the enter loop then checks.
    std::swap(previous_, current_);
    for (const Pair& p : exits_) Notify(p, false);
    for (const Pair& p : enters_)  // unless a handler already ended it
        if (std::binary_search(previous_.begin(), previous_.end(), p)) Notify(p, true);
}

void Physics2D::Notify(const Pair& pair, bool enter) {
    // Looked up by id each time, since an earlier handler may have destroyed either collider.
    auto* a = static_cast<Collider2D*>(world_->Resolve(pair.a));
    auto* b = static_cast<Collider2D*>(world_->Resolve(pair.b));
    if (!a || !b) return;  // objects destroyed since are freed at the end of a frame, never during one
    auto tell = [&](Collider2D& self, Collider2D& other) {
        GameObject& go = self.gameObject();
        // Indexed, with the size read again on each pass, because a handler may add components and
        // move the list's storage.
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            auto* listener = dynamic_cast<TriggerListener*>(c);
            if (!listener || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
            if (enter)
                listener->OnTriggerEnter2D(other);
            else
                listener->OnTriggerExit2D(other);
        }
    };
    // Both objects are told, the older collider's first, whichever of the two is the trigger.
    tell(*a, *b);
    tell(*b, *a);
}

}  // namespace brasslyn
