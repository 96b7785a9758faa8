#pragma once
// Showing and hiding the in-game screen from the other handgun screens, through the UI manager.
#include "game/screens/screen_in_game.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

inline ScreenInGame* ShowInGameScreen(UIManager& ui) {
    return ui.ShowScreen<ScreenInGame>();
}
inline void HideInGameScreen(UIManager& ui) {
    ui.HideScreen<ScreenInGame>();
}

}  // namespace brasslyn
