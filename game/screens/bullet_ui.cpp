#include "game/screens/bullet_ui.h"

#include <cstdio>

#include "engine/core/register.h"
#include "game/screens/ad_break.h"
#include "game/screens/in_game_shoot.h"

namespace brasslyn {

BRASSLYN_REGISTER(BulletUi)

void BulletUi::UpdateBullet(int count) {
    if (count != 0) {
        if (Text* text = tmpCout.get()) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%d", count);
            text->text = digits;
        }
        return;
    }
    if (Text* text = tmpCout.get()) text->text.clear();
    // Only the shot that emptied the gun opens the panel, not a gun that is set up empty.
    if (IsFirstShoot()) {
        SetFirstShoot(false);
        if (InGameShoot* hud = inGameShoot.get()) hud->OnShowReload();
    }
}

}  // namespace brasslyn
