/*
 * Moves a projectile in a straight line frame by frame, and hands tagged objects that enter a
 * wall's zone back to the pool.
 */
#include "game/handgun/bullet.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "game/base/pool_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(Bullet)
BRASSLYN_REGISTER(Wall)

void Bullet::Update() {
    float dt = world().time().deltaTime();
    // direction is not normalised, so its length scales the speed: (2, 0, 0) with moveSpeed 5
    // covers 10 units per second.
    transform().SetPosition(transform().position() + direction * (moveSpeed * dt));
}

void Wall::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(tagDetect)) return;
    if (PoolManager* pools = PoolManager::Instance(world())) pools->DespawnObject(&other.transform());
}

}  // namespace brasslyn
