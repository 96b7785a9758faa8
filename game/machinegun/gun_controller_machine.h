#pragma once
// One machine gun on screen: its parts in authored order, the shooter, the round count, automatic
// fire as a time comparison per frame, and the recoil of the gun body. It knows no screens: the
// fire button, the reload prompt and the HUD follow it through GunEvents.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/data/gun_catalogue.h"
#include "game/machinegun/gun_clip_machine.h"
#include "game/machinegun/gun_element_machine.h"
#include "game/machinegun/gun_shoot_machine.h"

namespace brasslyn {

class Player;
class GunClipMachine;
struct GunEvents;

class GunControllerMachine : public Component {
    BRASSLYN_CLASS(GunControllerMachine, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunBody", gunBody);
        v("gunShoot", gunShoot);
        v("gunElementList", gunElementList);
        v("gunClip", gunClip);
        v("hitchTime", hitchTime);
        v("rehitchTime", rehitchTime);
        v("hitchStregthDefault", hitchStregthDefault);
    }

    Ref<Player> player;
    Ref<Transform> gunBody;  // the part of the gun that recoils
    Ref<GunShootMachine> gunShoot;
    GunMachineData gundata;
    std::vector<Ref<GunElementMachine>> gunElementList;
    Ref<GunClipMachine> gunClip;  // the feed part that reloads
    Vec3 cachdeBodyPos;
    float hitchTime = 0.1f;
    float rehitchTime = 0.2f;
    float hitchStregthDefault = 1.5f;
    float hitchStregth = 0;  // extra angle carried into the next kick
    bool isHitch = false;
    int bulletCount = 0;
    float timeShoot = 0;  // scaled game time of the last shot

    void OnInit(const GunMachineData& data, Player* owner);
    // One shot attempt, without the fire-rate check.
    void OnTrigger();
    // One automatic shot attempt: nothing until fireRate seconds have passed since the last shot.
    void RapidFire();
    // Shake-to-fire: a haptic pulse, then a shot attempt.
    void Shake();
    bool CheckShoot();
    bool IsEmplty() const { return bulletCount <= 0; }
    void RemoveBullet();
    void OnReload();
    void OnReloadDone();
    void Clear();
    // The see-through view: every part's state, read now (the list is cleared first).
    void Explain(SeeThroughList& out) const;
    void Hitch();
    void ReHitch();

    // The fire button follows CheckShoot() (after a part changed what it allows).
    void RefreshFireButton();

  private:
    GunEvents& Events();
};

}  // namespace brasslyn
