#pragma once
// What a machine-gun shot looks, sounds and feels like (muzzle flash, shot sound, haptic pulse,
// screen flash, torch blink) and the casings it throws: a spent case from the bolt, or a case and
// a link from the belt.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/motion/tween_manager.h"
#include "game/data/gun_catalogue.h"

namespace brasslyn {

class Player;

class GunShootMachine : public Component {
    BRASSLYN_CLASS(GunShootMachine, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tfBulletDrop", tfBulletDrop);
        v("objFire", objFire);
        v("tfFire", tfFire);
    }
    Ref<Transform> tfBulletDrop;  // the ejection point
    std::vector<Ref<Transform>> smokeList;
    std::vector<TweenHandle> tweenList;
    Ref<GameObject> objFire;  // the muzzle flash, scale 0 while hidden
    Ref<Transform> tfFire;    // the muzzle point
    GunMachineData data;
    Ref<Player> player;

    void OnInit(const GunMachineData& gunData, Player* owner);
    void Shoot();
    virtual void Fire();
    // Stops the flash and gives back what is still out, casings in flight included (the gun is
    // being put away or replaced).
    void Clear();
    // The bolt's casing: a spent case (isShoot) or a live cartridge.
    void DropBullet(bool isShoot);
    // The belt's case and link, thrown to the side scaleFactor.x points at.
    void DropBullet(Vec2 scaleFactor);
};

}  // namespace brasslyn
