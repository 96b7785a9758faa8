/*
 * Declares a projectile that steps itself along a set direction, and a wall that despawns what
 * enters it. The two are linked only by the object tag, so a projectile needs the tag named in
 * tagDetect to be taken back.
 */
#pragma once
// A simple projectile and the trigger zone that takes projectiles back to the pool.
#include <string>

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"

namespace brasslyn {

class Bullet : public Component {
    BRASSLYN_CLASS(Bullet, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("moveSpeed", moveSpeed);
        v("direction", direction);
    }
    // Zero until SetMove or reflected data changes it, which leaves the projectile standing still.
    float moveSpeed = 0;
    Vec3 direction;

    // z is set to 0, so the flight never changes the projectile's depth.
    void SetMove(float speed, Vec2 dir) {
        moveSpeed = speed;
        direction = {dir.x, dir.y, 0};
    }
    void Update() override;
};

class Wall : public Component, public TriggerListener {
    BRASSLYN_CLASS(Wall, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tagDetect", tagDetect);
    }
    std::string tagDetect = "Bullet";

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace brasslyn
