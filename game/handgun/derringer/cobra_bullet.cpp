/*
 * Keeps one cartridge's flags and picture in step with the gun's list. AddBullet and RemoveBullet
 * flip isAdd, slide the cartridge and tell the controller, while OnShoot sets isShoot.
 * RemoveBullet clears isShoot, so a fired case taken out becomes a live cartridge again. The
 * barrel block calls Show and Hide as it opens and closes.
 */
#include "game/handgun/derringer/cobra_bullet.h"

#include "engine/core/register.h"
#include "game/handgun/derringer/cobra_controller.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraBullet)

namespace {
constexpr float kMoveTime = 0.25f;
constexpr float kBackToLiveDelay = 0.15f;

CobraController* Derringer(const Ref<GunController>& gun) {
    // Gives null for another kind of gun, and the callers then skip the list update.
    return dynamic_cast<CobraController*>(gun.get());
}
}  // namespace

void CobraBullet::OnDrag(Vec2 dragDif) {
    if (dragDif.x > 0) AddBullet();
}

void CobraBullet::AddBullet() {
    // A drag can call this repeatedly, so the guard keeps the cartridge from entering the gun's
    // list twice.
    if (isAdd) return;
    isAdd = true;
    PlaySound(world(), addClip);
    Tween::Kill(transform());
    if (tfEnd) Tween::Move(transform(), tfEnd->position(), kMoveTime);
    if (CobraController* gun = Derringer(gunController)) gun->AddBullet(this);
}

void CobraBullet::RemoveBullet() {
    if (!isAdd) return;
    // The flag clears at once, but the sprite is redrawn only after the 0.25 s slide and the 0.15
    // s delay, about 0.4 s in all.
    isShoot = false;
    isAdd = false;
    PlaySound(world(), removeClip);
    Tween::Kill(transform());
    Vec3 stand = tfStand ? tfStand->position() : transform().position();
    Tween::Move(transform(), stand, kMoveTime).OnComplete([this] {
        // The fired case shows for a moment on its stand before a live cartridge takes its place.
        Tween::DelayedCall(
            *this, kBackToLiveDelay, [this] { UpdateSprite(); }, true);
    });
    if (CobraController* gun = Derringer(gunController)) gun->RemoveBullet(this);
}

void CobraBullet::Show() {
    gameObject().SetActive(true);
    UpdateSprite();
    // A cartridge in its barrel stays where it is; only a loose one slides in from startPos to its
    // stand.
    if (isAdd) return;
    Tween::Kill(transform());
    transform().SetPosition(startPos);
    if (tfStand) Tween::Move(transform(), tfStand->position(), kMoveTime);
}

void CobraBullet::Hide() {
    gameObject().SetActive(false);
}

void CobraBullet::UpdateSprite() {
    if (SpriteRenderer* r = spriteRenderer.get())
        r->sprite = isShoot ? spriteShootBullet : spriteNormalBullet;
}

void CobraBullet::OnShoot() {
    isShoot = true;
    UpdateSprite();
}

void CobraBullet::Explain(SeeThroughList& out) const {
    static constexpr const char* kBarrels[] = {"Barrel 1", "Barrel 2", "Barrel 3", "Barrel 4"};
    // Its barrel is its place among the gun's cartridges, in the parts' order.
    int barrel = 0;
    // Counts the cartridges listed before this one, so the first gets index 0 and the second 1.
    // The limit of 3 keeps the index inside kBarrels.
    if (const GunController* gun = gunController.get())
        for (const Ref<GunElement>& element : gun->gunElementList) {
            if (element.get() == this) break;
            if (dynamic_cast<const CobraBullet*>(element.get()) && barrel < 3) ++barrel;
        }
    out.Add(kBarrels[barrel], isAdd ? (isShoot ? "fired case" : "round") : "empty", &gameObject());
}

}  // namespace brasslyn
