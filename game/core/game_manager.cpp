#include "game/core/game_manager.h"

#include "engine/core/register.h"
#include "game/data/data_blocks.h"
#include "game/data/data_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GameManager)

void GameManager::OnWin() {
    DataManager* dm = DataManager::Instance();
    if (DataLevel* level = dm ? dm->GetData<DataLevel>() : nullptr) level->PassLevel();
    // The win popup is shown once the screen framework is in; the gun modes never call this.
}

void GameManager::OnLoss() {
    // The lose popup is shown once the screen framework is in; the gun modes never call this.
}

}  // namespace brasslyn
