#pragma once
// The machine-gun test scene's rig: puts the machine gun of `gunType` in the player's hands at
// start, so it can be fired, reloaded and charged before the machine-gun screens exist. The brass
// disc switches to the next machine gun. Not used by the game.
#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "game/data/gun_catalogue.h"
#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class Player;

class MachineGunTestBench : public Component {
    BRASSLYN_CLASS(MachineGunTestBench, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("gunAsset", gunAsset);
        v("player", player);
        v("isReload", isReload);
    }
    GunType gunType = GunType::AK_47;
    AssetRef<GunMachineAsset> gunAsset;
    Ref<Player> player;
    bool isReload = false;  // the automatic-reload setting at start

    void Start() override;
    void NextGun();
    void SetGun(GunType type);
};

class MachineGunTestNextGun : public GunElementMachine {
    BRASSLYN_CLASS(MachineGunTestNextGun, GunElementMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("bench", bench);
    }
    Ref<MachineGunTestBench> bench;
    void OnPress() override {
        if (bench) bench->NextGun();
    }
};

}  // namespace brasslyn
