/*
 * Plays one shot's flash and feedback, and throws casings from the ejection port. OnInit must run
 * first, since it stores the gun's data and player and picks the shot sound. Shoot then runs the
 * flash through Fire and hands sound and feel to GiveShotFeedback. DropBullet is a separate call
 * that takes a casing from the pool and lets it fly a moment later.
 */
#include "game/handgun/gun_shoot.h"

#include <nlohmann/json.hpp>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/cartouche.h"
#include "game/handgun/muzzle_flash.h"
#include "game/handgun/player.h"
#include "game/handgun/shot_feedback.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunShoot)
BRASSLYN_SPAWNS_POOL_TYPE(GunShoot, Cartouche)

void GunShoot::OnInit(const GunData& gunData, Player* owner) {
    data = gunData;
    player = owner;
    Vec3 scale = transform().localScale();
    transform().SetLocalScale({1, scale.y, scale.z});
    // Zero scale is the hidden state, so the flash stays unseen until the first Fire.
    if (objFire) objFire->transform().SetLocalScale({0, 0, 0});
    shootClip = data.gunSound.shootClip;
}

void GunShoot::Shoot() {
    Fire();
    GiveShotFeedback(*this, player.get(), shootClip, data.gunType, data.gunConfig.fireRate);
}

void GunShoot::Fire() {
    GameObject* flash = objFire.get();
    if (!flash || !player || !player->isEffect) return;
    Transform& t = flash->transform();
    // A quick second shot may arrive while the last flash still runs; its tween is ended first so
    // the two don't fight over the scale.
    Tween::Kill(t);
    t.SetLocalScale({0, 0, 0});
    if (auto* layers = flash->GetComponent<MuzzleFlash>()) layers->Vary(flashSize);
    // Grows for 0.05 s, then shrinks for 0.05 s, about 0.1 s in all. The reference is checked
    // again on completion, as the flash may be gone by then.
    Tween::LocalScale(t, 1.0f, 0.05f).OnComplete([this] {
        if (objFire) Tween::LocalScale(objFire->transform(), 0.0f, 0.05f);
    });
}

namespace {
constexpr float kDropDelay = 0.05f;  // from the ejection to the casing's flight
}  // namespace

void GunShoot::PrewarmPools(PoolManager& pools) const {
    GameObject* templ = pools.TemplateOf(PoolType::Cartouche);
    // A casing is out for the delay plus its flight: with a flight of 0.95 s, that is 1.0 s.
    if (Cartouche* casing = templ ? templ->GetComponent<Cartouche>() : nullptr)
        pools.Prewarm(templ, kDropDelay + casing->FlightSeconds(), data.gunConfig.fireRate);
}

void GunShoot::DropBullet(bool isShoot) {
    PoolManager* pools = PoolManager::Instance(world());
    Transform* port = tfCartouche.get();
    if (!pools || !port) return;
    Transform* casing = pools->SpawnObject(PoolType::Cartouche);
    if (!casing) return;
    auto* cartouche = casing->gameObject().GetComponent<Cartouche>();
    if (!cartouche) {
        Debug::LogError("The Cartouche pool's template has no Cartouche component");
        // Handed back at once, or the unusable casing would stay out of the pool.
        pools->DespawnObject(casing);
        return;
    }
    float s = port->localScale().x;
    // A pooled casing can carry the pose of its last use, so scale, parent, position and rotation
    // are all set again.
    casing->SetLocalScale({s, s, s});
    casing->SetParent(port, true);
    casing->SetLocalPosition({0, 0, 0});
    casing->SetLocalRotation(Quat());
    cartouche->SetSprite(isShoot, cartoucheType);
    cartouche->LeavePort(*port);
    world().trace().Emit("casing", [&](auto& j) {
        j["type"] = EnumName(cartoucheType);
        j["shot"] = isShoot;
    });
    Tween::DelayedCall(
        *cartouche, kDropDelay, [cartouche] { cartouche->OnDrop(); }, true);
}

void GunShoot::SetShootClip(bool isSilencer) {
    AudioManager* audio = AudioManager::Instance(world());
    // Without an audio manager even a silenced gun keeps its own shot clip.
    shootClip = isSilencer && audio ? audio->GetClip(AudioType::Silencer) : data.gunSound.shootClip;
}

void GunShoot::Clear() {
    if (objFire) Tween::Kill(objFire->transform());
}

}  // namespace brasslyn
