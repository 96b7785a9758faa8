#pragma once
// What a shot looks, sounds and feels like: muzzle flash, shot sound, haptic pulse, screen flash
// and torch blink; and the casings thrown from the ejection port.
#include "engine/content/media.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/cartouche_type.h"

namespace brasslyn {

class Player;
class PoolManager;

class GunShoot : public Component {
    BRASSLYN_CLASS(GunShoot, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfCartouche", tfCartouche);
        v("objFire", objFire);
        v("cartoucheType", cartoucheType);
        v("flashSize", flashSize);
    }
    Ref<Transform> tfCartouche;  // the ejection port
    Ref<GameObject> objFire;     // the muzzle flash, scale 0 while hidden
    GunData data;
    Ref<Player> player;
    CartoucheType cartoucheType = CartoucheType::Normal;
    float flashSize = 1;  // the muzzle flash's size for this gun's calibre and barrel (1: a service 9 mm)
    const AudioClip* shootClip = nullptr;

    void OnInit(const GunData& gunData, Player* owner);
    void Shoot();
    virtual void Fire();
    void DropBullet(bool isShoot);
    // Casings made ahead for as many as this gun can have in the air at its quickest pace.
    void PrewarmPools(PoolManager& pools) const;
    void SetShootClip(bool isSilencer);
    void Clear();
};

}  // namespace brasslyn
