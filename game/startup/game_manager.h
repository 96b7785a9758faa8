#pragma once
#include "game/base/mono_singleton.h"
#include "game/handgun/player.h"

namespace brasslyn {

// Holds the scene's Player and the level hooks of the win and lose popups.
class GameManager : public MonoSingleton<GameManager> {
    BRASSLYN_CLASS(GameManager, MonoSingleton<GameManager>)
  public:
    template <class V>
    void Reflect(V& v) {
        v("player", player);
    }
    Ref<Player> player;

    void OnInit() {
        if (player) player->OnInit();
    }
    void StartLevel() {}
    void LoadCurrentLevel() {}
    // Marks the current level passed and shows the win popup; the gun modes never call it.
    void OnWin();
    void OnLoss();
};

class GunDesign;
// The look of the handgun the player holds, or nullptr when none is held.
GunDesign* CurrentGunDesign(World& world);

}  // namespace brasslyn
