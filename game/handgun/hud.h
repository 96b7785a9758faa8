#pragma once
#include "engine/core/world.h"
#include "game/screens/screen_in_game.h"

namespace brasslyn {

// The shooting HUD of the scene's in-game screen, or nullptr when the scene has none.
inline InGameShoot* FindInGameShoot(World& world) {
    ScreenInGame* screen = GetScreenInGame(world);
    return screen ? screen->inGameShoot.get() : nullptr;
}

}  // namespace brasslyn
