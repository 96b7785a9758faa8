/*
 * Keeps particles in a fixed pool whose first alive_ slots are live, and moves them by advancing
 * one clock. Play starts a burst and an optional timed rate; Update turns elapsed time into whole
 * particles for Emit and calls Retire once the clock reaches nextDeath_. Draw works out each
 * particle from its birth values and age. pool_ and colors_ share indices, so a slot must be moved
 * in both.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <limits>

#include "engine/core/hierarchy_watch.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_mapping.h"

namespace brasslyn {

BRASSLYN_REGISTER(ParticleEmitter)

void ParticleEmitter::Awake() {
    pool_.resize(static_cast<size_t>(std::max(0, maxParticles)));
    colors_.resize(pool_.size());
}

// An emitter under a canvas is drawn by the UI, which lists it: the watch tells it when one comes
// or goes.
void ParticleEmitter::OnEnable() {
    world().Service<HierarchyWatch>().Changed(transform());
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    world().Service<HierarchyWatch>().Changed(transform());
}

void ParticleEmitter::OnDestroy() {
    world().Service<HierarchyWatch>().Changed(transform());
}

void ParticleEmitter::Play() {
    // Needed here as well as in Emit, which does not resume updates when burst is 0 and only the
    // rate is set.
    ResumeFrameUpdates();
    emitting_ = ratePerSecond > 0;
    emitClock_ = carry_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}

// Leaves emitting_ alone, so a running rate goes on adding particles.
void ParticleEmitter::Clear() {
    alive_ = 0;
}

// Drops the particles whose time is up (moving the last live one into each gap) and finds the
// next time one is.
void ParticleEmitter::Retire() {
    nextDeath_ = std::numeric_limits<float>::infinity();
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        if (clock_ >= p.born + p.lifetime) {
            size_t last = static_cast<size_t>(--alive_);
            p = pool_[last];
            colors_[static_cast<size_t>(i)] = colors_[last];
            // i stays put because the particle moved into this slot is still untested. With 3 live
            // and slot 0 expired, slot 2 moves to 0 and is checked next with alive_ at 2.
            continue;
        }
        nextDeath_ = std::min(nextDeath_, p.born + p.lifetime);
        ++i;
    }
}

void ParticleEmitter::Emit(int count) {
    if (static_cast<int>(pool_.size()) != std::max(0, maxParticles)) {  // resized in code since Awake
        Awake();
        // A smaller pool has lost its tail, so the live count must shrink before slots are indexed
        // by it.
        alive_ = std::min(alive_, static_cast<int>(pool_.size()));
    }
    World& w = world();
    if (count > 0) ResumeFrameUpdates();
    if (alive_ == 0) {
        clock_ = 0;  // nothing depends on the old time: start again, so it never grows coarse
        nextDeath_ = std::numeric_limits<float>::infinity();
    }
    for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) {
        size_t slot = static_cast<size_t>(alive_++);
        Particle& p = pool_[slot];
        // spread is centred on direction: 90 with a spread of 60 gives angles from 60 to 120
        // degrees.
        float angle = (direction + w.RandomRange(-0.5f, 0.5f) * spread) * kDegToRad;
        float v = w.RandomRange(speed.x, speed.y);
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.born = clock_;
        // The floor keeps Draw's age / lifetime from dividing by zero.
        p.lifetime = std::max(0.01f, w.RandomRange(lifetime.x, lifetime.y));
        nextDeath_ = std::min(nextDeath_, p.born + p.lifetime);
        p.angle = w.RandomRange(0.0f, 360.0f);
        p.spin = w.RandomRange(spin.x, spin.y);
        colors_[slot] = colors.empty()
                            ? Color{}
                            : colors[static_cast<size_t>(w.RandomRange(0, static_cast<int>(colors.size())))];
    }
}

void ParticleEmitter::Update() {
    float dt = useUnscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime();
    clock_ += dt;
    // Retiring before emitting frees slots that this frame's new particles can take.
    if (alive_ > 0 && clock_ >= nextDeath_) Retire();
    if (emitting_) {
        emitClock_ += dt;
        // The fraction is carried over so low rates are not lost: 30 a second at 0.05 s gives 1.5,
        // so one is emitted and 0.5 waits for the next frame.
        carry_ += ratePerSecond * dt;
        int n = static_cast<int>(carry_);
        carry_ -= n;
        Emit(n);
        if (duration > 0 && emitClock_ >= duration) emitting_ = false;
    }
    if (alive_ == 0 && !emitting_) PauseFrameUpdates();  // until it plays or emits again
}

void ParticleEmitter::Draw(RenderDevice& device, const ScreenMapping& toScreen) const {
    TextureId texture = sprite ? device.LoadTexture(sprite->file) : 0;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        float age = clock_ - p.born;
        float t = age / p.lifetime;
        Vec2 position = p.velocity * age + gravity * (0.5f * age * age);
        float angle = p.angle + p.spin * age;
        float half = 0.5f * Lerp(startSize, endSize, t);
        float c = std::cos(angle * kDegToRad) * half, s = std::sin(angle * kDegToRad) * half;
        // Each corner is (±half, ±half) turned by angle: (-half, -half) becomes (-c + s, -s - c).
        Vec2 corners[4] = {
            toScreen.Apply(position + Vec2{-c + s, -s - c}), toScreen.Apply(position + Vec2{c + s, s - c}),
            toScreen.Apply(position + Vec2{c - s, s + c}), toScreen.Apply(position + Vec2{-c - s, -s + c})};
        Color color = colors_[static_cast<size_t>(i)];
        if (fadeOut) color.a *= 1.0f - t;
        DrawQuad(device, texture, corners, color);
    }
}

}  // namespace brasslyn
