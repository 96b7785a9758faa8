#pragma once
// Small helpers the special handguns' parts share: the world's gun events hub, one-shot sounds,
// sprite fades and collider switches.
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/gun_events.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

inline GunEvents& GunEventsOf(World& world) {
    return world.Service<GunEvents>();
}

inline void PlaySound(World& world, const AudioClip* clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(clip);
}

inline void SetColliderEnabled(Collider2D* collider, bool enabled) {
    if (collider) collider->SetEnabled(enabled);
}

inline void SetAlpha(SpriteRenderer& renderer, float alpha) {
    renderer.color.a = alpha;
}

// Fades the renderer's own colour alpha; Tween::Kill(renderer) stops it.
inline TweenHandle FadeSprite(SpriteRenderer& renderer, float alpha, float duration) {
    SpriteRenderer* r = &renderer;
    return Tween::To(
        renderer, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration);
}

}  // namespace brasslyn
