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
Player* ScenePlayer(World& world) {
    GameManager* gm = GameManager::Instance(world);
    Player* p = gm ? gm->player.get() : nullptr;
    if (!p) Debug::LogError("GameManager has no player: the effect settings keep their defaults");
    return p;
}
}  // namespace

Routine Master::I_Initiate() {
    isMasterReady = false;
    World* w = &world();
    co_await WaitUntil([w] { return GameManager::Instance(*w) != nullptr; });
    if (Player* p = ScenePlayer(world())) p->OnInit();
    co_await WaitUntil([w] { return AudioManager::Instance(*w) != nullptr; });
    AudioManager::Instance(world())->OnInit();
    isMasterReady = true;
    world().Service<StartupState>().phase = StartupState::Phase::Ready;
    world().log().SetEnabled(true);
    if (Player* p = ScenePlayer(world())) p->InitFlash();
}

}  // namespace brasslyn
