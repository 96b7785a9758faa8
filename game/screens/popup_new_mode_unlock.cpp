/*
 * Handles the two answers to the machine-gun invitation. Both end in OnHide; accepting asks for
 * the scene load first, while declining plays a click and leaves the current scene running.
 */
#include "game/screens/popup_new_mode_unlock.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(PopupNewModeUnlock)
BRASSLYN_UI_HANDLER(PopupNewModeUnlock, OnPlayNow)
BRASSLYN_UI_HANDLER(PopupNewModeUnlock, OnBtnCloseClick)

void PopupNewModeUnlock::OnPlayNow() {
    world().scenes().LoadScene(kMachineGunScene);
    OnHide();
}

void PopupNewModeUnlock::OnBtnCloseClick() {
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::CLICK);
    OnHide();
}

}  // namespace brasslyn
