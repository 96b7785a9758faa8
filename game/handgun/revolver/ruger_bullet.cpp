/*
 * Keeps one cartridge's fired state and matches its sprite to it. SetShoot, OnShoot and OnReload
 * change the state and then call SetSprite; Show and Hide touch only the opacity.
 */
#include "game/handgun/revolver/ruger_bullet.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerBullet)

void RugerBullet::SetShoot(bool allow) {
    isShoot = false;
    allowShoot = allow;
    SetSprite();
    gameObject().SetActive(allow);
}

void RugerBullet::OnShoot() {
    isShoot = true;
    SetSprite();
}

void RugerBullet::OnReload() {
    isShoot = false;
    SetSprite();
}

void RugerBullet::SetSprite() {
    if (SpriteRenderer* r = spriteRenderer.get()) r->sprite = isShoot ? spriteShoot : spriteNormal;
}

void RugerBullet::Show() {
    if (SpriteRenderer* r = spriteRenderer.get()) {
        // Ends a fade still under way, which would otherwise keep lowering the alpha set next.
        Tween::Kill(*r);
        SetAlpha(*r, 1);
    }
}

void RugerBullet::Hide(float time) {
    if (SpriteRenderer* r = spriteRenderer.get()) {
        Tween::Kill(*r);
        SetAlpha(*r, 1);
        FadeSprite(*r, 0, time);
    }
}

}  // namespace brasslyn
