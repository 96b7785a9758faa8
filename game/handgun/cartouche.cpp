/*
 * Flies a casing out of the gun and back to its pool. SetSprite picks the art, LeavePort stores
 * the port's frame and must run before OnDrop, which plans both legs of the flight in that frame,
 * and the second leg ends in OnDespawn.
 */
#include "game/handgun/cartouche.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(Cartouche)

void Cartouche::SetSprite(bool isShoot, CartoucheType type) {
    size_t row = static_cast<size_t>(type);
    // The type's number is the row, so the list must follow the enum's order: Normal reads row 0
    // and Ez9 row 1. A row past the end is logged and the old sprite stays.
    if (!spriteRenderer || row >= cartoucheSpriteList.size()) {
        Debug::LogError("Cartouche has no art for casing type {}", EnumName(type));
        return;
    }
    const CartoucheSprite& art = cartoucheSpriteList[row];
    spriteRenderer->sprite = isShoot ? art.spriteShoot : art.spriteNormal;
}

void Cartouche::LeavePort(const Transform& port) {
    portFrame_ = port.LocalToWorld();
    SpawnPool* home = pool.get();
    transform().SetParent(home ? &home->transform() : nullptr, true);
}

void Cartouche::OnDrop() {
    float rx = world().RandomRange(0.5f, 0.55f);
    float ry = world().RandomRange(1.35f, 1.4f);
    // The arc and the fall as the port saw them when the casing left it.
    Vec3 top = portFrame_.Point({rx, ry, 0});
    // Both points share rx, so the fall runs along the port's y axis: with rx 0.52 and ry 1.38 it
    // goes from (0.52, 1.38) to (0.52, -15).
    Vec3 bottom = portFrame_.Point({rx, -15, 0});
    Transform& t = transform();
    Tween::RotateBy(t, {0, 0, 1}, 360, rotateTime).SetEase(Ease::Linear).SetLoops(-1);
    Tween::Move(t, top, moveTopTime).SetEase(Ease::OutCubic).OnComplete([this, bottom] {
        Tween::Move(transform(), bottom, moveDownTime).SetEase(Ease::InQuad).OnComplete([this] {
            OnDespawn();
        });
    });
}

void Cartouche::OnDespawn() {
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::Drop);
    // Ends the endless spin as well, which would otherwise keep turning the pooled object.
    Tween::Kill(gameObject());
    if (PoolManager* pools = PoolManager::Instance(world())) pools->DespawnObject(&transform());
}

}  // namespace brasslyn
