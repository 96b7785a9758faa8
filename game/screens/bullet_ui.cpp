#include "game/screens/bullet_ui.h"

#include "engine/core/int_text.h"
#include "engine/core/register.h"
#include "game/screens/in_game_shoot.h"
#include "game/screens/screen_calls.h"

namespace brasslyn {

BRASSLYN_REGISTER(BulletUi)

void BulletUi::UpdateBullet(int count) {
    // An empty gun shows "0" (beside its red cover) rather than no number at all.
    if (Text* text = tmpCout.get()) AssignInt(text->text, count);
    if (count != 0) return;
    // Only the shot that emptied the gun opens the panel, not a gun that is set up empty.
    if (IsFirstShoot(world())) {
        SetFirstShoot(world(), false);
        if (InGameShoot* hud = inGameShoot.get()) hud->OnShowReload();
    }
}

}  // namespace brasslyn
