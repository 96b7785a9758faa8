/*
 * Runs the magazine change as a chain of four tweens on the part's own transform: tilt, drop,
 * rise, tilt back. Each step starts when the one before it completes, and the gun is refilled when
 * the last one ends. A flag set at the start and cleared at the end makes presses in between do
 * nothing.
 */
#include "game/machinegun/gun_clip_normal.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunClipMachine)
BRASSLYN_REGISTER(GunClipNormal)

namespace {
void Play(World& world, AudioType type) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(type);
}
}  // namespace

void GunClipNormal::Awake() {
    // The height the rise returns to, read in Awake() before the chain has moved the part.
    startY = transform().localPosition().y;
}

void GunClipNormal::OnPress() {
    if (!isReloading) OnReload();
}

void GunClipNormal::OnReload() {
    isReloading = true;
    Tween::LocalRotateZ(transform(), angle, rotateTime).OnComplete([this] {
        Play(world(), AudioType::BoxOpen);
        Tween::LocalMoveY(transform(), posY, moveTime).OnComplete([this] {
            Tween::LocalMoveY(transform(), startY, moveTime).OnComplete([this] {
                Tween::LocalRotateZ(transform(), 0, rotateTime).OnComplete([this] {
                    Play(world(), AudioType::BoxClose);
                    if (gunController) gunController->OnReloadDone();
                    isReloading = false;
                });
            });
        });
    });
}

void GunClipNormal::Explain(SeeThroughList& out) const {
    int rounds = gunController ? gunController->bulletCount : 0;
    out.Add("Magazine", isReloading ? "changing" : "in", &gameObject(), isReloading ? -1 : rounds);
}

}  // namespace brasslyn
