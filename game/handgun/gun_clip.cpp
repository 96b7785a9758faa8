/*
 * Moves the magazine between its two anchors and reports the result to the controller. A press
 * flips isEnd, hangs the sprite's object on the matching anchor and tweens it there; the sprite
 * swap and the reload call wait for OnArrived, so the round count changes on arrival, not on the
 * tap. OnReset runs the outward trip without sounds, and SnapTo places the magazine at once for
 * the design and shooting views, leaving isEnd and the count alone.
 */
#include "game/handgun/gun_clip.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunClip)

void GunClip::SetColliderEnabled(bool enabled) {
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(enabled);
}

void GunClip::ShowClipButton(bool shown) {
    if (objClipBtn) objClipBtn->SetActive(shown);
}

void GunClip::OnPress() {
    isEnd = !isEnd;
    Transform* target = (isEnd ? tfEnd : tfStart).get();
    SpriteRenderer* magazine = sprite.get();
    if (!target || !magazine) {
        Debug::LogError("GunClip on {} misses its sprite or its tfStart/tfEnd", gameObject().HierarchyPath());
        return;
    }
    Transform& moving = magazine->transform();
    moving.SetParent(target, true);
    // Off for the whole trip; OnArrived switches it back on.
    SetColliderEnabled(false);
    // The button goes as soon as the magazine starts to leave, but on the way in it appears only
    // on arrival.
    if (!isEnd) {
        ShowClipButton(false);
        if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::RemoveClip);
    }
    Tween::Kill(moving);
    Tween::Move(moving, target->position(), moveSpeed).SpeedBased().OnComplete([this] { OnArrived(); });
}

void GunClip::OnArrived() {
    SetColliderEnabled(true);
    if (isEnd) {
        if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::AddClip);
        ShowClipButton(true);
        if (sprite) sprite->sprite = spriteEmpty;
    } else if (sprite) {
        sprite->sprite = spriteFull;
    }
    // The controller fills the gun when this is true; when false it keeps at most the chambered
    // round.
    if (gunController) gunController->OnReload(isEnd);
}

void GunClip::OnReset() {
    isEnd = false;
    Transform* target = tfStart.get();
    SpriteRenderer* magazine = sprite.get();
    if (!target || !magazine) return;
    Transform& moving = magazine->transform();
    moving.SetParent(target, true);
    SetColliderEnabled(false);
    ShowClipButton(false);
    // An earlier trip may still be running, and two tweens would pull the same transform towards
    // different anchors.
    Tween::Kill(moving);
    Tween::Move(moving, target->position(), moveSpeed).SpeedBased().OnComplete([this] { OnResetArrived(); });
}

void GunClip::OnResetArrived() {
    SetColliderEnabled(true);
    if (sprite) sprite->sprite = spriteFull;
    // Passes a literal false, as a reset ends with the magazine out.
    if (gunController) gunController->OnReload(false);
}

void GunClip::SnapTo(Transform* target) {
    SpriteRenderer* magazine = sprite.get();
    if (!target || !magazine) return;
    Transform& moving = magazine->transform();
    // Killed before the position is set, or a running tween would carry the magazine off again.
    Tween::Kill(moving);
    moving.SetParent(target, true);
    moving.SetPosition(target->position());
}

void GunClip::ShowDesign() {
    SnapTo(tfEnd.get());
}

void GunClip::ShowShoot() {
    SnapTo(tfStart.get());
}

void GunClip::Explain(SeeThroughList& out) const {
    // The magazine's rounds are the controller's count; the chambered one is counted there too.
    int rounds = gunController ? gunController->bulletCount : 0;
    const GameObject* magazine = sprite ? &sprite->gameObject() : &gameObject();
    out.Add("Magazine", isEnd ? "in" : "out", magazine, isEnd ? rounds : -1);
}

}  // namespace brasslyn
