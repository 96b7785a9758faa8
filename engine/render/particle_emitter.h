#pragma once
// A small pooled particle emitter for confetti and smoke puffs. Particles live in the object's
// local plane (world units, or reference pixels under a canvas) and never allocate once the pool
// of maxParticles is made in Awake; a burst beyond the pool is dropped.
#include <vector>

#include "engine/content/media.h"
#include "engine/core/component.h"

namespace brasslyn {

class RenderDevice;
struct ScreenMapping;

class ParticleEmitter : public Component {
    BRASSLYN_CLASS(ParticleEmitter, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("sprite", sprite);
        v("maxParticles", maxParticles);
        v("playOnEnable", playOnEnable);
        v("burst", burst);
        v("ratePerSecond", ratePerSecond);
        v("duration", duration);
        v("lifetime", lifetime);
        v("speed", speed);
        v("direction", direction);
        v("spread", spread);
        v("gravity", gravity);
        v("startSize", startSize);
        v("endSize", endSize);
        v("spin", spin);
        v("colors", colors);
        v("fadeOut", fadeOut);
        v("sortingOrder", sortingOrder);
        v("useUnscaledTime", useUnscaledTime);
    }

    const Sprite* sprite = nullptr;  // none: plain squares (confetti)
    int maxParticles = 64;
    bool playOnEnable = false;
    int burst = 20;             // particles at once when played
    float ratePerSecond = 0;    // and then this many a second
    float duration = 0;         // seconds of the rate; 0 = until stopped
    Vec2 lifetime{1.0f, 1.5f};  // min, max seconds
    Vec2 speed{2.0f, 4.0f};     // min, max units a second
    float direction = 90;       // degrees, counter-clockwise from +x
    float spread = 60;          // full cone, degrees
    Vec2 gravity{0, -4};
    float startSize = 0.2f, endSize = 0.2f;
    Vec2 spin{-180, 180};                // degrees a second
    std::vector<Color> colors{Color{}};  // each particle picks one
    bool fadeOut = true;
    int sortingOrder = 0;
    bool useUnscaledTime = false;

    void Play();
    void Stop();  // stops emitting; live particles finish
    void Clear();
    void Emit(int count);
    int aliveCount() const { return alive_; }
    bool isPlaying() const { return emitting_ || alive_ > 0; }

    void Awake() override;
    void ReserveStorage() override { Awake(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Draw(RenderDevice& device, const ScreenMapping& localToScreen) const;

  private:
    // A particle flies on a parabola from its birth, so it is worked out where it is drawn and the
    // frame touches no particle: it only retires them when the earliest one's time is up. The
    // colour, read only when drawing, lives apart.
    struct Particle {
        Vec2 velocity;  // at birth
        float born = 0, lifetime = 1, angle = 0, spin = 0;
    };
    void Retire();
    std::vector<Particle> pool_;  // the first alive_ are live
    std::vector<Color> colors_;   // pool_[i]'s colour
    int alive_ = 0;
    bool emitting_ = false;
    float emitClock_ = 0, carry_ = 0;
    float clock_ = 0;      // the emitter's own time: particles are born on it; back to 0 when none is left
    float nextDeath_ = 0;  // the earliest born + lifetime of the live ones
};

}  // namespace brasslyn
