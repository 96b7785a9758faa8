#pragma once
// The handgun test scene's rig: puts the gun of `gunType` in the player's hands at start, in its
// shooting pose, so it can be loaded and fired before the screens exist. Not used by the game.
#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "game/data/gun_catalogue.h"
#include "game/handgun/gun_element.h"

namespace brasslyn {

class Player;

class HandgunTestBench : public Component {
    BRASSLYN_CLASS(HandgunTestBench, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("gunAsset", gunAsset);
        v("player", player);
        v("isReload", isReload);
    }
    GunType gunType = GunType::Glock;
    AssetRef<GunAsset> gunAsset;
    Ref<Player> player;
    bool isReload = false;  // start with infinite ammunition

    void Start() override;
    // The next standard handgun of the catalogue.
    void NextGun();
    void SetGun(GunType type);
};

// A touchable sign in the test scene: tapping it switches to the next handgun.
class HandgunTestNextGun : public GunElement {
    BRASSLYN_CLASS(HandgunTestNextGun, GunElement)
  public:
    template <class V>
    void Reflect(V& v) {
        v("bench", bench);
    }
    Ref<HandgunTestBench> bench;
    void OnPress() override {
        if (bench) bench->NextGun();
    }
};

}  // namespace brasslyn
