/*
 * Brings up the social SDK once and ties game time to its overlay. If the SDK is already
 * initialized, only the activation is reported; otherwise the activation waits for the
 * initialization callback.
 */
#include "game/services/social_mgr.h"

#include "engine/core/register.h"
#include "platform/platform.h"

namespace brasslyn {

BRASSLYN_REGISTER(SocialMgr)

void SocialMgr::OnFirstAwake() {
    Social& social = *Platform(world()).social;
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    Ref<SocialMgr> self(this);
    social.Initialize(
        [self] {
            // Both callbacks hold a reference that yields null once the component is gone.
            if (SocialMgr* m = self.get()) m->OnInitialized();
        },
        [self](bool gameShown) {
            if (SocialMgr* m = self.get()) m->OnHideUnity(gameShown);
        });
}

void SocialMgr::OnInitialized() {
    Social& social = *Platform(world()).social;
    // The callback can also come after a failed start, so the state is checked again.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        Debug::Log("Failed to initialize the social SDK");
}

void SocialMgr::OnHideUnity(bool gameShown) {
    world().time().timeScale = gameShown ? 1.0f : 0.0f;
}

}  // namespace brasslyn
