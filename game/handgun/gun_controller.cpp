/*
 * Runs one handgun's shots, round count and recoil, and hands the setup, view and reset steps to
 * its parts in list order. A shot must pass CheckShoot, where one part can veto it; then come the
 * recoil, the firing component, the count and last the parts' own OnTrigger. The magazine and the
 * slide work on the same bulletCount through OnReload and RemoveBullet. OnInit has to run first,
 * because the magazine size and the body's rest position are taken there.
 */
#include "game/handgun/gun_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/gun_events.h"
#include "game/base/pool_manager.h"
#include "game/feedback/comfort_settings.h"
#include "game/handgun/gun_reload_part.h"
#include "game/handgun/gun_shoot.h"
#include "game/handgun/player.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunElement)
BRASSLYN_REGISTER(GunController)

void GunController::OnInit(const GunData& data, Player* owner) {
    gundata = data;
    player = owner;
    if (gunShoot) gunShoot->OnInit(data, owner);
    if (PoolManager* pools = PoolManager::IfAny(world())) {
        if (gunShoot) gunShoot->PrewarmPools(*pools);
        for (const Ref<GunElement>& element : gunElementList)
            if (GunElement* e = element.get()) e->PrewarmPools(*pools, data.gunConfig.fireRate);
    }
    bulletCount = 0;
    hasShot = false;
    ShowBulletCount();
    // Recoil offsets are measured from this position, so it must be read while the body is at
    // rest; read in mid-kick, it would shift the gun for good.
    if (gunBody) cachdeBodyPos = gunBody->localPosition();
}

// Empty slots in the list are skipped and do not block the shot; a count of zero does, even when
// the parts agree.
bool GunController::CheckShoot() {
    for (const Ref<GunElement>& element : gunElementList)
        if (GunElement* e = element.get(); e && !e->CheckElement()) return false;
    return bulletCount > 0;
}

void GunController::OnTrigger() {
    if (!CheckShoot()) return;
    GunEvents& events = world().Service<GunEvents>();
    events.triggerFired.Invoke();
    if (!hasShot) {
        hasShot = true;
        events.firstShot.Invoke();
    }
    world().trace().Emit("shot", [&](auto& j) { j["gun"] = EnumName(gundata.gunType); });
    Hitch();
    if (gunShoot) gunShoot->Shoot();
    // Comes before the shot event and the parts' steps, so both see the rounds left after this
    // shot. The slide relies on it to stay back when the count reaches 0.
    RemoveBullet(true);
    events.shot.Invoke(bulletCount);
    // By index: a part's step may not add parts, but it must not invalidate the walk either.
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElement* e = gunElementList[i].get()) e->OnTrigger();
}

void GunController::Shake() {
    if (Haptics* haptics = Platform(world()).haptics) haptics->ImpactMedium();
    OnTrigger();
}

void GunController::OnReload(bool isReload) {
    if (isReload) {
        bulletCount = gundata.gunConfig.maxBullet;
    } else {
        // The first slide in the list decides. With 8 rounds and a loaded chamber, min(1, 8)
        // leaves 1; with an empty chamber it leaves 0. A gun without a slide also drops to 0.
        int chambered = 0;
        for (const Ref<GunElement>& element : gunElementList)
            if (auto* slide = dynamic_cast<GunReloadPart*>(element.get())) {
                chambered = slide->isLoadBullet ? 1 : 0;
                break;
            }
        bulletCount = std::min(chambered, bulletCount);
    }
    ShowBulletCount();
}

void GunController::RemoveBullet(bool isShoot) {
    bulletCount = std::max(bulletCount - 1, 0);
    // With the player's isReload set, the last round refills the gun at once: 1 drops to 0 and
    // becomes maxBullet before anyone is told, so the slide does not lock back.
    if (bulletCount == 0 && player && player->isReload) bulletCount = gundata.gunConfig.maxBullet;
    ShowBulletCount();
    if (isDropBullet && gunShoot) gunShoot->DropBullet(isShoot);
}

void GunController::Hitch() {
    Transform* body = gunBody.get();
    if (!body) return;
    isHitch = true;
    Tween::Kill(*body);
    // Reduced motion keeps the kick's timing and shrinks its size.
    const float kick = ComfortSettings::Of(world()).motionScale();
    // The first kick turns the body to -1.5 degrees at full motion scale. A shot before ReHitch
    // has finished finds hitchStregth at -1.5 and goes to -3; later quick shots stay at -3, since
    // the field is set, not summed.
    Tween::LocalRotateZ(*body, (hitchStregth - 1.5f) * kick, hitchTime);
    Tween::LocalMoveX(*body, cachdeBodyPos.x + 0.2f * kick, hitchTime).OnComplete([this] { ReHitch(); });
    hitchStregth = -1.5f;
}

void GunController::ReHitch() {
    Transform* body = gunBody.get();
    if (!body) return;
    const float kick = ComfortSettings::Of(world()).motionScale();
    // The return has two stages that together last rehitchTime: with 0.2 s, 0.15 s to the 0.05
    // offset and 0.05 s to rest, ending along with the rotation.
    Tween::LocalMoveX(*body, cachdeBodyPos.x + 0.05f * kick, 0.75f * rehitchTime).OnComplete([this] {
        if (gunBody) Tween::LocalMoveX(*gunBody, cachdeBodyPos.x, 0.25f * rehitchTime);
    });
    Tween::LocalRotateZ(*body, 0, rehitchTime).OnComplete([this] {
        isHitch = false;
        hitchStregth = 0;
    });
}

void GunController::ShowDesign() {
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElement* e = gunElementList[i].get()) e->ShowDesign();
}

void GunController::ShowShoot() {
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElement* e = gunElementList[i].get()) e->ShowShoot();
    world().Service<GunEvents>().shootShown.Invoke(gundata.gunType);
}

void GunController::ResetGun() {
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElement* e = gunElementList[i].get()) e->OnReset();
}

void GunController::Clear() {
    if (gunShoot) gunShoot->Clear();
}

void GunController::ShowBulletCount() {
    world().Service<GunEvents>().roundsChanged.Invoke(bulletCount);
}

void GunController::Explain(SeeThroughList& out) const {
    out.Clear();
    for (const Ref<GunElement>& element : gunElementList)
        if (const GunElement* e = element.get()) e->Explain(out);
}

}  // namespace brasslyn
