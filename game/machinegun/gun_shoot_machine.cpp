/*
 * Presents a shot and throws its casings. Shoot() pops the muzzle flash and leaves the other
 * feedback to GiveShotFeedback(). Both DropBullet() overloads take casings from their pools, place
 * them under the ejection point, set their look and start them with OnDrop(). Clear() stops the
 * flash and returns casings still under that point, so it has to run before the gun object goes.
 * OnInit() supplies the data and player the shot reads.
 */
#include <nlohmann/json.hpp>

#include "game/machinegun/gun_shoot_machine.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"
#include "game/handgun/player.h"
#include "game/handgun/shot_feedback.h"
#include "game/machinegun/cartouche_machine.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunShootMachine)

void GunShootMachine::OnInit(const GunMachineData& gunData, Player* owner) {
    data = gunData;
    player = owner;
    Vec3 scale = transform().localScale();
    transform().SetLocalScale({1, scale.y, scale.z});
    if (objFire) objFire->transform().SetLocalScale({0, 0, 0});
}

void GunShootMachine::Shoot() {
    Fire();
    GiveShotFeedback(*this, player.get(), data.shootClip, data.gunType, data.gunConfig.fireRate);
}

void GunShootMachine::Fire() {
    GameObject* flash = objFire.get();
    // Without isEffect only the flash is skipped; Shoot() still calls GiveShotFeedback().
    if (!flash || !player || !player->isEffect) return;
    Transform& t = flash->transform();
    // The flash lasts 0.05 s up and 0.05 s down, so one from a shot under 0.1 s ago may still be
    // running; it restarts from zero.
    Tween::Kill(t);
    if (Transform* muzzle = tfFire.get()) t.SetPosition(muzzle->position());
    t.SetLocalScale({0, 0, 0});
    world().trace().Emit("muzzleFlash");
    Tween::LocalScale(t, 1.0f, 0.05f).OnComplete([this] {
        if (objFire) Tween::LocalScale(objFire->transform(), 0.0f, 0.05f);
    });
}

namespace {

// A casing from the pool of that kind with its flight component, or nothing (logged).
CartoucheMachine* TakeCasing(PoolManager& pools, PoolType type) {
    Transform* casing = pools.SpawnObject(type);
    if (!casing) return nullptr;
    auto* cartouche = casing->gameObject().GetComponent<CartoucheMachine>();
    if (!cartouche) {
        Debug::LogError("The {} pool's template has no CartoucheMachine component", EnumName(type));
        // Without the component nothing here could start its flight, so the copy goes straight
        // back instead of staying out.
        pools.DespawnObject(casing);
    }
    return cartouche;
}

// Under the ejection point, scaled like it, at its origin.
void PlaceAtPort(Transform& casing, Transform& port, Quat localRotation) {
    // Only the port's x scale is read, which keeps the casing uniform. Position and rotation are
    // set after SetParent() because they are local to the port.
    float s = port.localScale().x;
    casing.SetLocalScale({s, s, s});
    casing.SetParent(&port, true);
    casing.SetLocalPosition({0, 0, 0});
    casing.SetLocalRotation(localRotation);
}

}  // namespace

void GunShootMachine::DropBullet(bool isShoot) {
    PoolManager* pools = PoolManager::Instance(world());
    Transform* port = tfBulletDrop.get();
    if (!pools || !port) return;
    CartoucheMachine* casing = TakeCasing(*pools, PoolType::CartoucheNormal);
    if (!casing) return;
    // A bolt casing starts at a random angle; the belt's case and link start unrotated.
    int angle = world().RandomRange(0, 360);
    PlaceAtPort(casing->transform(), *port, Quat::Euler(0, 0, static_cast<float>(angle)));
    casing->SetSprite(isShoot);
    world().trace().Emit("casing", [&](auto& j) {
        j["type"] = "CartoucheNormal";
        j["shot"] = isShoot;
    });
    casing->OnDrop();
}

void GunShootMachine::DropBullet(Vec2 scaleFactor) {
    PoolManager* pools = PoolManager::Instance(world());
    Transform* port = tfBulletDrop.get();
    if (!pools || !port) return;
    CartoucheMachine* shell = TakeCasing(*pools, PoolType::CartoucheRpk);
    CartoucheMachine* link = TakeCasing(*pools, PoolType::CartoucheWrap);
    for (CartoucheMachine* c : {shell, link}) {
        // Either pool can come up empty on its own, and the other piece is still thrown.
        if (!c) continue;
        PlaceAtPort(c->transform(), *port, Quat());
        c->SetSprite(true);
        // Has to be set before OnDrop(), since the throw depends on it.
        c->SetScaleFactor(scaleFactor);
    }
    if (shell) {
        world().trace().Emit("casing", [&](auto& j) {
            j["type"] = "CartoucheRpk";
            j["shot"] = true;
        });
        shell->OnDrop();
    }
    if (link) {
        // The link has its own event, so a belt drop counts as one "casing" in the trace.
        world().trace().Emit("link", [&](auto& j) { j["type"] = "CartoucheWrap"; });
        link->OnDrop();
    }
}

void GunShootMachine::Clear() {
    if (objFire) Tween::Kill(objFire->transform());
    for (TweenHandle& tween : tweenList) tween.Kill();
    tweenList.clear();
    PoolManager* pools = PoolManager::Instance(world());
    for (const Ref<Transform>& smoke : smokeList)
        if (Transform* t = smoke.get(); t && pools) pools->DespawnObject(t);
    smokeList.clear();
    // Casings fly in the ejection point's space: they would go (or be destroyed) with the gun.
    if (Transform* port = tfBulletDrop.get(); port && pools)
        for (int i = port->childCount() - 1; i >= 0; --i) {
            // Walked from the last child down, because giving one back can take it out of the port
            // and shift the indexes after it.
            Transform* child = port->GetChild(i);
            if (!child->gameObject().GetComponent<CartoucheMachine>()) continue;
            // The flight is stopped before the return, so its tweens cannot go on moving a casing
            // that is back in the pool.
            Tween::Kill(child->gameObject());
            pools->DespawnObject(child);
        }
}

}  // namespace brasslyn
