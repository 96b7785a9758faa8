/*
 * Moves the gun's bolt, by hand or on a shot, and keeps the flag that lets the gun fire. A drag
 * pulls the part towards targetPos and, on arrival, throws out the loaded round and loads the
 * next; a shot tweens it there and back, dropping the spent case at the far end. The round count
 * belongs to the controller and is read after it has been lowered. GunReloadPart2 keeps the hand
 * movement but cycles on a reload instead of on shots.
 */
#include "game/machinegun/gun_reload_part_machine.h"

#include <cmath>
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "game/base/pool_manager.h"
#include "game/machinegun/cartouche_machine.h"

#include "engine/motion/tween.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/rotation_blend.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunReloadPartMachine)
BRASSLYN_REGISTER(GunReloadPart2)

namespace {
void Play(World& world, AudioType type) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(type);
}
}  // namespace

void GunReloadPartMachine::Awake() {
    isLoadBullet = true;
    startPosX = transform().localPosition().x;
}

void GunReloadPartMachine::OnPress() {
    // A return or shot tween may still be running and would fight the drag.
    Tween::Kill(transform());
}

void GunReloadPartMachine::OnDrag(Vec2 dragDif) {
    // A resting or upward finger changes nothing, so the gun body tips only while the finger keeps
    // moving down.
    if (dragDif.y >= 0) return;
    isDrag = true;
    float dt = world().time().deltaTime();
    Vec3 p = transform().localPosition();
    if (p.x >= targetPos) {
        if (gunController && gunController->gunBody) {
            Transform& body = *gunController->gunBody;
            body.SetLocalRotation(BlendRotation(body.localRotation(), targetRotate, rotateGunSpeed * dt));
        }
        return;
    }
    // With a dragSpeed of 0.25, a pull of 10 pixels in a 0.02 s frame adds 10 * 0.25 * 0.02 =
    // 0.05.
    p.x += -dragDif.y * dragSpeed * dt;
    transform().SetLocalPosition(p);
    if (p.x <= targetPos) return;
    GunControllerMachine* gun = gunController.get();
    // Pulling back an empty bolt costs no round.
    if (gun && isLoadBullet && gun->bulletCount > 0) {
        gun->RemoveBullet();
        if (gun->gunShoot) gun->gunShoot->DropBullet(false);
    }
    // Placed exactly at targetPos, so the next step takes the held branch above and the same pull
    // cannot eject twice.
    transform().SetLocalPosition({targetPos, p.y, p.z});
    isLoadBullet = gun && gun->bulletCount > 0;
    if (gun) gun->RefreshFireButton();
    Play(world(), AudioType::ReloadOut);
}

void GunReloadPartMachine::OnRelease() {
    // Copied before the reset, because the sound waits until the bolt is home.
    bool dragged = isDrag;
    isDrag = false;
    Tween::LocalMoveX(transform(), startPosX, triggerSpeed).SpeedBased().OnComplete([dragged, w = &world()] {
        if (dragged) Play(*w, AudioType::ReloadIn);
    });
    if (gunController && gunController->gunBody) Tween::LocalRotateZ(*gunController->gunBody, 0, 0.2f);
}

void GunReloadPartMachine::PrewarmPools(PoolManager& pools, float shotInterval) {
    PrewarmCasings(pools, PoolType::CartoucheNormal, shotInterval);
}

void GunReloadPartMachine::OnTrigger() {
    Tween::Kill(transform());
    // Speed-based, so the time follows the distance: from a rest at 0 to 0.5 at 10 units per
    // second takes 0.05 s each way.
    Tween::LocalMoveX(transform(), targetPos, triggerSpeed).SpeedBased().OnComplete([this] {
        if (gunController && gunController->gunShoot) gunController->gunShoot->DropBullet(true);
        Tween::LocalMoveX(transform(), startPosX, triggerSpeed).SpeedBased();
    });
    // Decided at once, without waiting for the tween, so the bolt's travel does not hold back the
    // next shot.
    isLoadBullet = gunController && gunController->bulletCount > 0;
}

void GunReloadPart2::OnReloadDone() {
    Tween::Kill(transform());
    Tween::LocalMoveX(transform(), targetPos, triggerSpeed).SpeedBased().OnComplete([this] {
        Tween::LocalMoveX(transform(), startPosX, triggerSpeed).SpeedBased();
    });
}

void GunReloadPartMachine::Explain(SeeThroughList& out) const {
    out.Add("Chamber", isLoadBullet ? "round" : "empty", &gameObject());
    // The bolt stays back once the last round is gone, until it is worked after a reload.
    bool back =
        std::fabs(transform().localPosition().x - startPosX) >= std::fabs(targetPos - startPosX) - 1e-3f;
    out.Add("Bolt", !isLoadBullet ? "locked back" : back ? "back" : "forward", &gameObject());
}

}  // namespace brasslyn
