/*
 * Moves the slide by drag, by release and by shot, and keeps the chamber flag that CheckElement
 * needs for firing. A drag chambers a round only when the slide reaches targetPos; a shot sets the
 * flag from the count the controller has already lowered. The count includes the chambered round,
 * so loading from the magazine does not change it.
 */
#include "game/handgun/gun_reload_part.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/gun_events.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/rotation_blend.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunReloadPart)

namespace {
void PlayClip(World& world, const AudioClip* clip) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(clip);
}
}  // namespace

void GunReloadPart::ShowLoaded() {
    world().Service<GunEvents>().reloadChanged.Invoke(isLoadBullet);
}

void GunReloadPart::OnPress() {
    // Lets the finger take over a slide that is still moving by itself.
    Tween::Kill(transform());
}

void GunReloadPart::OnDrag(Vec2 dragDif) {
    if (dragDif.y >= 0) return;
    isDrag = true;
    float dt = world().time().deltaTime();
    Vec3 p = transform().localPosition();
    // Already fully back: further pulling only tips the gun body towards targetRotate.
    if (p.x <= targetPos) {
        if (gunController && gunController->gunBody) {
            Transform& body = *gunController->gunBody;
            body.SetLocalRotation(BlendRotation(body.localRotation(), targetRotate, rotateGunSpeed * dt));
        }
        return;
    }
    // A 30-pixel step at dt = 0.02 and dragSpeed 1 moves the slide 0.6 units back.
    p.x -= std::fabs(dragDif.y) * dragSpeed * dt;
    // Runs once per pull, since the clamp to targetPos sends the next step into the early return
    // above.
    if (p.x < targetPos) {
        if (gunController) {
            // With a loaded chamber, 5 rounds become 4 and the next one is chambered; with an
            // empty chamber the 5 stay 5. Ejecting the last round leaves the chamber empty unless
            // RemoveBullet refills the gun.
            if (isLoadBullet && gunController->bulletCount >= 1) gunController->RemoveBullet(false);
            isLoadBullet = gunController->bulletCount > 0;
        }
        ShowLoaded();
        p.x = targetPos;
        if (gunController) PlayClip(world(), gunController->gundata.gunSound.reloadOut);
    }
    transform().SetLocalPosition(p);
}

void GunReloadPart::OnRelease() {
    // Copied before the flag is cleared, so the closing sound follows a pull but not a mere tap.
    bool dragged = isDrag;
    isDrag = false;
    Tween::LocalMoveX(transform(), 0, triggerSpeed).SpeedBased().OnComplete([this, dragged] {
        if (dragged && gunController) PlayClip(world(), gunController->gundata.gunSound.reloadIn);
    });
    if (gunController && gunController->gunBody) Tween::LocalRotateZ(*gunController->gunBody, 0, 0.2f);
}

void GunReloadPart::OnTrigger() {
    Tween::Kill(transform());
    Tween::LocalMoveX(transform(), targetPos, triggerSpeed).SpeedBased().OnComplete([this] {
        // Checked when the slide reaches the back, so with no rounds left it stays there.
        if (gunController && gunController->bulletCount > 0)
            Tween::LocalMoveX(transform(), 0, triggerSpeed).SpeedBased();
    });
    isLoadBullet = gunController && gunController->bulletCount > 0;
    ShowLoaded();
}

void GunReloadPart::ShowShoot() {
    world().Service<GunEvents>().reloadShown.Invoke();
}

void GunReloadPart::Explain(SeeThroughList& out) const {
    out.Add("Chamber", isLoadBullet ? "round" : "empty", &gameObject());
    // The small tolerance lets a slide that stops a hair short, say at -1.4995 for -1.5, still
    // count as back.
    bool back = transform().localPosition().x <= targetPos + 1e-3f;
    bool empty = !gunController || gunController->bulletCount == 0;
    out.Add("Slide", back ? (empty && !isDrag ? "locked back" : "back") : "forward", &gameObject());
}

}  // namespace brasslyn
