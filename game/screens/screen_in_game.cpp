#include "game/screens/screen_in_game.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"

namespace brasslyn {

BRASSLYN_REGISTER(InGameShoot)
BRASSLYN_REGISTER(ChallengeMode)
BRASSLYN_REGISTER(ScreenInGame)

void InGameShoot::UpdateBullet(int count) {
    bullet = count;
    bulletCover = count <= 0;
    ++updateBulletCount;
    world().trace().Emit("hud", [&](auto& j) { j["bullets"] = count; });
}

void ScreenInGame::ShowFlashScreen() {
    ++flashCount;
    world().trace().Emit("flash");
    SpriteRenderer* img = imgFlash.get();
    if (!img) return;
    // A flash that comes before the last one faded starts again from full white.
    Tween::Kill(*img);
    img->color.a = 0.8f;
    Tween::To(
        *img, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, 0.12f)
        .SetEase(Ease::Linear);
}

ScreenInGame* GetScreenInGame(World& world) {
    return world.FindObjectOfType<ScreenInGame>(true);
}

}  // namespace brasslyn
