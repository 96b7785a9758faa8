/*
 * Swings the cover between closed and targetAngle and runs the belt reload on top of that
 * movement. OnPress, OnReload and OnClose set the flags, Rotate starts the turn, and OnRotated
 * picks the next step when the turn ends. In a reload the end of the opening turn starts the belt,
 * and the end of the closing turn finishes the reload.
 */
#include "game/machinegun/top_clip.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "game/feedback/audio_manager.h"
#include "game/machinegun/bullet_controller.h"

namespace brasslyn {

BRASSLYN_REGISTER(TopClip)

namespace {
void Play(World& world, AudioType type) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(type);
}
}  // namespace

void TopClip::OnPress() {
    // A press here would flip isOpen in mid-reload, and OnRotated reads that flag to tell which
    // half has ended.
    if (isReload) return;
    if (gunController && gunController->IsEmplty()) {
        OnReload();
        return;
    }
    isOpen = !isOpen;
    Rotate();
}

void TopClip::OnReload() {
    Tween::Kill(transform());
    isOpen = true;
    isReload = true;
    Rotate();
}

void TopClip::OnClose() {
    isOpen = false;
    Rotate();
}

void TopClip::Rotate() {
    float target = isOpen ? targetAngle : 0;
    Tween::Kill(transform());
    if (isOpen) Play(world(), AudioType::Open);
    Tween::LocalRotateZ(transform(), target, timeRotate).OnComplete([this] { OnRotated(); });
}

void TopClip::OnRotated() {
    if (isReload) {
        if (isOpen) {
            if (BulletController* belt = bulletController.get())
                belt->OnReload();
            else
                OnClose();  // no belt to lay: close again so the reload still ends
        } else {
            // Cleared before the gun is told, so the cover no longer counts as loading during
            // OnReloadDone.
            isReload = false;
            if (gunController) gunController->OnReloadDone();
        }
    }
    if (!isOpen) Play(world(), AudioType::Close);
    // CheckElement depends on isOpen, so the button is brought up to date after plain turns too.
    if (gunController) gunController->RefreshFireButton();
}

void TopClip::Explain(SeeThroughList& out) const {
    out.Add("Top cover", isOpen ? "open" : "closed", &gameObject());
    int rounds = gunController ? gunController->bulletCount : 0;
    out.Add("Belt", isReload ? "loading" : rounds > 0 ? "fed" : "empty", &gameObject(), rounds);
}

}  // namespace brasslyn
