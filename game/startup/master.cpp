#include "game/startup/master.h"

#include "engine/core/register.h"
#include "game/base/startup_state.h"
#include "game/feedback/audio_manager.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(Master)

void Master::Initiate() {
    world().DontDestroyOnLoad(&gameObject());
    world().Service<StartupState>().phase = StartupState::Phase::Starting;
    StartCoroutine(I_Initiate());
}

namespace {
// The start-up scene must give its GameManager a player; without one the step is skipped with an
// error instead of stopping the game.
Player* ScenePlayer() {
    GameManager* gm = GameManager::Instance();
    Player* p = gm ? gm->player.get() : nullptr;
    if (!p) Debug::LogError("GameManager has no player: the effect settings keep their defaults");
    return p;
}
}  // namespace

Routine Master::I_Initiate() {
    isMasterReady = false;
    co_await WaitUntil([] { return GameManager::Instance() != nullptr; });
    if (Player* p = ScenePlayer()) p->OnInit();
    co_await WaitUntil([] { return AudioManager::Instance() != nullptr; });
    AudioManager::Instance()->OnInit();
    isMasterReady = true;
    world().Service<StartupState>().phase = StartupState::Phase::Ready;
    world().log().SetEnabled(true);
    if (Player* p = ScenePlayer()) p->InitFlash();
}

}  // namespace brasslyn
