/*
 * Carries a machine gun through its shots, round count, reload and recoil. A shot attempt that
 * passes CheckShoot() starts the recoil, plays the shot, takes a round and then tells the parts.
 * When the last round goes, either the clip reloads at once or the reload prompt is shown; the
 * clip reports back through OnReloadDone(), which refills the count and tells the parts. OnInit()
 * has to come first, since it supplies the gun data, the count and the body's rest position.
 */
#include <nlohmann/json.hpp>

#include "game/machinegun/gun_controller_machine.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/gun_events.h"
#include "game/base/pool_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/comfort_settings.h"
#include "game/handgun/player.h"
#include "game/machinegun/gun_clip_machine.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunElementMachine)
BRASSLYN_REGISTER(GunControllerMachine)

void GunElementMachine::OnInit(GunControllerMachine* controller) {
    gunController = controller;
}

GunEvents& GunControllerMachine::Events() {
    return world().Service<GunEvents>();
}

void GunControllerMachine::OnInit(const GunMachineData& data, Player* owner) {
    player = owner;
    gundata = data;
    if (gunShoot) gunShoot->OnInit(data, owner);
    bulletCount = data.gunConfig.maxBullet;
    if (gunBody) cachdeBodyPos = gunBody->localPosition();
    // By index: a part's step must not invalidate the walk.
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElementMachine* e = gunElementList[i].get()) e->OnInit(this);
    // A second walk, so that the parts have all been given their controller before the first one
    // prewarms.
    if (PoolManager* pools = PoolManager::IfAny(world()))
        for (const Ref<GunElementMachine>& element : gunElementList)
            if (GunElementMachine* e = element.get()) e->PrewarmPools(*pools, data.gunConfig.fireRate);
    Events().roundsChanged.Invoke(bulletCount);
}

bool GunControllerMachine::CheckShoot() {
    for (const Ref<GunElementMachine>& element : gunElementList)
        if (GunElementMachine* e = element.get(); e && !e->CheckElement()) return false;
    return bulletCount > 0;
}

void GunControllerMachine::OnTrigger() {
    if (!CheckShoot()) {
        if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::Empty);
        return;
    }
    world().trace().Emit("shot", [&](auto& j) { j["gun"] = EnumName(gundata.gunType); });
    Hitch();
    if (gunShoot) gunShoot->Shoot();
    // The round goes before the parts hear of the shot, because the bolt's OnTrigger() reads
    // bulletCount to see whether another can be chambered. After the last round it reads 0 and
    // blocks fire.
    RemoveBullet();
    Events().shot.Invoke(bulletCount);
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElementMachine* e = gunElementList[i].get()) e->OnTrigger();
    timeShoot = world().time().time();
}

void GunControllerMachine::RapidFire() {
    // With a fireRate of 0.1 and the last shot at 5.0, calls before about 5.1 return here.
    // OnTrigger() stamps the time itself, so a single press also delays the automatic fire that
    // follows it.
    if (world().time().time() - timeShoot < gundata.gunConfig.fireRate) return;
    OnTrigger();
}

void GunControllerMachine::Shake() {
    if (Haptics* haptics = Platform(world()).haptics) haptics->ImpactMedium();
    OnTrigger();
}

// The bolt calls this too when it throws out a live round by hand, so the empty-gun steps below do
// not depend on a shot.
void GunControllerMachine::RemoveBullet() {
    bulletCount = std::max(0, bulletCount - 1);
    Events().roundsChanged.Invoke(bulletCount);
    if (bulletCount > 0) return;
    GunClipMachine* clip = gunClip.get();
    if (clip) clip->OnEmptyBullet();
    if (player && player->isReload) {
        if (clip) clip->OnReload();
    } else {
        Events().reloadShown.Invoke();
    }
    // Off in both cases: CheckShoot() stays false until bulletCount is refilled.
    Events().fireEnabled.Invoke(false);
}

void GunControllerMachine::OnReload() {
    if (GunClipMachine* clip = gunClip.get()) clip->OnReload();
}

void GunControllerMachine::OnReloadDone() {
    bulletCount = gundata.gunConfig.maxBullet;
    Events().roundsChanged.Invoke(bulletCount);
    for (size_t i = 0; i < gunElementList.size(); ++i)
        if (GunElementMachine* e = gunElementList[i].get()) e->OnReloadDone();
    Events().reloadHidden.Invoke();
    // Comes after the parts' OnReloadDone(), so that CheckShoot() sees their new state, such as a
    // bolt that holds a round again.
    RefreshFireButton();
}

void GunControllerMachine::RefreshFireButton() {
    Events().fireEnabled.Invoke(CheckShoot());
}

void GunControllerMachine::Clear() {
    if (gunShoot) gunShoot->Clear();
}

void GunControllerMachine::Hitch() {
    Transform* body = gunBody.get();
    if (!body) return;
    isHitch = true;
    // Stops the recoil of an earlier shot, which would otherwise drive the body along with this
    // one.
    Tween::Kill(*body);
    // Reduced motion keeps the kick's timing and shrinks its size.
    const float kick = ComfortSettings::Of(world()).motionScale();
    // At full motion scale a kick from rest turns to 0 - 1.5 = -1.5. A shot before ReHitch() has
    // finished starts from -1.5 and turns to -3, where further quick shots stay.
    Tween::LocalRotateZ(*body, (hitchStregth - hitchStregthDefault) * kick, hitchTime);
    Tween::LocalMoveX(*body, cachdeBodyPos.x + 0.2f * kick, hitchTime).OnComplete([this] { ReHitch(); });
    hitchStregth = -hitchStregthDefault;
}

void GunControllerMachine::ReHitch() {
    Transform* body = gunBody.get();
    if (!body) return;
    const float kick = ComfortSettings::Of(world()).motionScale();
    // With the default times the body slides most of the way back in 0.15 s and the rest in 0.05
    // s, ending together with the 0.2 s rotation below.
    Tween::LocalMoveX(*body, cachdeBodyPos.x + 0.05f * kick, 0.75f * rehitchTime).OnComplete([this] {
        if (gunBody) Tween::LocalMoveX(*gunBody, cachdeBodyPos.x, 0.25f * rehitchTime);
    });
    Tween::LocalRotateZ(*body, 0, rehitchTime).OnComplete([this] {
        isHitch = false;
        hitchStregth = 0;
    });
}

void GunControllerMachine::Explain(SeeThroughList& out) const {
    out.Clear();
    for (const Ref<GunElementMachine>& element : gunElementList)
        if (const GunElementMachine* e = element.get()) e->Explain(out);
}

}  // namespace brasslyn
