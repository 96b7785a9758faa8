#include "game/handgun/gun_shoot.h"

#include <nlohmann/json.hpp>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/gun_events.h"
#include "game/base/pool_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/shot_rumble.h"
#include "game/handgun/cartouche.h"
#include "game/handgun/muzzle_flash.h"
#include "game/handgun/player.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunShoot)
BRASSLYN_SPAWNS_POOL_TYPE(GunShoot, Cartouche)

void GunShoot::OnInit(const GunData& gunData, Player* owner) {
    data = gunData;
    player = owner;
    Vec3 scale = transform().localScale();
    transform().SetLocalScale({1, scale.y, scale.z});
    if (objFire) objFire->transform().SetLocalScale({0, 0, 0});
    shootClip = data.gunSound.shootClip;
}

void GunShoot::Shoot() {
    Fire();
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(shootClip);
    PlatformServices& platform = Platform(world());
    if (platform.haptics) platform.haptics->Pulse(ShotPulse(world(), data.gunType, data.gunConfig.fireRate));
    Player* p = player.get();
    if (!p || !p->isFlash) return;
    world().Service<GunEvents>().flashShown.Invoke();
    if (p->device && platform.camera) {
        platform.camera->SetTorch(*p->device, true);
        Tween::DelayedCall(
            *this, 0.05f, [this] { TorchOff(); }, true);
    }
}

void GunShoot::TorchOff() {
    Player* p = player.get();
    CameraTorch* camera = Platform(world()).camera;
    if (p && p->device && camera) camera->SetTorch(*p->device, false);
}

void GunShoot::Fire() {
    GameObject* flash = objFire.get();
    if (!flash || !player || !player->isEffect) return;
    Transform& t = flash->transform();
    Tween::Kill(t);
    t.SetLocalScale({0, 0, 0});
    if (auto* layers = flash->GetComponent<MuzzleFlash>()) layers->Vary(flashSize);
    Tween::LocalScale(t, 1.0f, 0.05f).OnComplete([this] {
        if (objFire) Tween::LocalScale(objFire->transform(), 0.0f, 0.05f);
    });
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
        pools->DespawnObject(casing);
        return;
    }
    float s = port->localScale().x;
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
        *cartouche, 0.05f, [cartouche] { cartouche->OnDrop(); }, true);
}

void GunShoot::SetShootClip(bool isSilencer) {
    AudioManager* audio = AudioManager::Instance(world());
    shootClip = isSilencer && audio ? audio->GetClip(AudioType::Silencer) : data.gunSound.shootClip;
}

void GunShoot::Clear() {
    if (objFire) Tween::Kill(objFire->transform());
}

}  // namespace brasslyn
