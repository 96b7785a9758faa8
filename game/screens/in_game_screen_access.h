#pragma once
// Showing and hiding the in-game screen from the other handgun screens. Through the UI manager once
// ScreenInGame is a framework screen; until then it is a stand-in plain component, which is found in
// the scene to be shown and has nothing to hide.
#include <type_traits>

#include "game/screens/screen_in_game.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

template <class InGame = ScreenInGame>
InGame* ShowInGameScreen(UIManager& ui) {
    if constexpr (std::is_base_of_v<ScreenBase, InGame>)
        return ui.ShowScreen<InGame>();
    else
        return ui.world().template FindObjectOfType<InGame>(true);
}

template <class InGame = ScreenInGame>
void HideInGameScreen(UIManager& ui) {
    if constexpr (std::is_base_of_v<ScreenBase, InGame>) ui.HideScreen<InGame>();
}

}  // namespace brasslyn
