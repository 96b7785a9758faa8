#pragma once
// One handgun on screen: its parts in a fixed order, the firing component, the round count and
// the recoil of the gun body. It announces what happens through GunEvents (game/base/gun_events.h).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/gun_design.h"
#include "game/handgun/gun_element.h"
#include "game/handgun/gun_shoot.h"

namespace brasslyn {

class Player;

class GunController : public Component {
    BRASSLYN_CLASS(GunController, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunDesign", gunDesign);
        v("gunBody", gunBody);
        v("gunShoot", gunShoot);
        v("gunElementList", gunElementList);
        v("isDropBullet", isDropBullet);
        v("hitchTime", hitchTime);
        v("rehitchTime", rehitchTime);
    }

    Ref<Player> player;
    Ref<GunDesign> gunDesign;  // the look editor's side of the gun
    Ref<Transform> gunBody;
    Ref<GunShoot> gunShoot;
    GunData gundata;
    Vec3 cachdeBodyPos;
    std::vector<Ref<GunElement>> gunElementList;
    bool isDropBullet = true;
    float hitchTime = 0.1f;
    float rehitchTime = 0.2f;
    float hitchStregth = 0;
    bool isHitch = false;
    int bulletCount = 0;
    bool hasShot = false;  // since OnInit, for GunEvents::firstShot

    void OnInit(const GunData& data, Player* owner);

    virtual void OnTrigger();
    virtual bool CheckShoot();
    virtual void ShowDesign();
    virtual void ShowShoot();
    virtual void ResetGun();

    // A haptic pulse, then a shot if the gun allows it.
    void Shake();
    // Magazine in (true) or out (false).
    void OnReload(bool isReload);
    // One cartridge leaves the gun, fired or ejected whole.
    void RemoveBullet(bool isShoot);
    void Hitch();
    void ReHitch();
    void Clear();
    // The see-through view: every part's state, read now (the list is cleared first).
    void Explain(SeeThroughList& out) const;

  protected:
    void ShowBulletCount();
};

}  // namespace brasslyn
