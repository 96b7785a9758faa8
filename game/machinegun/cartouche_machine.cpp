/*
 * Throws the ejected case and link in a straight line to a point below the port, turning as they
 * go, and returns them to the pool. Each OnDrop picks a random reach and turning time and calls
 * Fly, whose end calls OnDespawn. PrewarmCasings prepares the pool from the longest flight and the
 * time between shots.
 */
#include "game/machinegun/cartouche_machine.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/pool_manager.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(CartoucheMachine)
BRASSLYN_REGISTER(CartoucheRpk)
BRASSLYN_REGISTER(CartoucheWrap)

void CartoucheMachine::SetSprite(bool) {
    if (SpriteRenderer* sprite = spriteRenderer.get()) sprite->sortingOrder = 3;
}

void CartoucheMachine::OnDespawn() {
    // The turning tweens have no end of their own, so they must be stopped before the object goes
    // back to the pool.
    Tween::Kill(gameObject());
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(AudioType::Drop);
    if (PoolManager* pools = PoolManager::Instance(world())) pools->DespawnObject(&transform());
}

namespace {
constexpr float kFallBelowPort = 15;  // how far under the ejection point a casing falls, scaled by y
}  // namespace

// Does nothing when the type has no casing template. A given scaleFactor replaces the template's
// own, since it changes the flight time.
void PrewarmCasings(PoolManager& pools, PoolType type, float shotInterval, std::optional<Vec2> scaleFactor) {
    GameObject* templ = pools.TemplateOf(type);
    if (auto* casing = templ ? templ->GetComponent<CartoucheMachine>() : nullptr)
        pools.Prewarm(templ, casing->LongestFlightSeconds(scaleFactor.value_or(casing->scaleFactor)),
                      shotInterval);
}

float CartoucheRpk::LongestFlightSeconds(Vec2 scale) const {
    float pace = speed * std::fabs(scale.x);  // the flight's units a second, as Fly sets it
    // Catches a zero speed or scale before the division, and a NaN as well.
    if (!(pace > 0)) return 0;
    // Straight distance over pace: a throw of 9 at scale 1, 1 covers hypot(9, 15), about 17.5
    // units, or 1.75 s at speed 10.
    return std::hypot(FarthestThrow() * scale.x, kFallBelowPort * scale.y) / pace;
}

void CartoucheRpk::Fly(float x) {
    Vec3 end{x, scaleFactor.y * -kFallBelowPort, 0};
    // SpeedBased makes this a speed, not a duration, so it must stay positive when a negative
    // scaleFactor.x throws to the other side.
    Tween::LocalMove(transform(), end, speed * std::fabs(scaleFactor.x))
        .SpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { OnDespawn(); });
}

void CartoucheRpk::OnDrop() {
    int n = world().RandomRange(6, 10);
    float turn = world().RandomRange(0.75f * rotateTime, 1.25f * rotateTime);
    Tween::RotateBy(transform(), {0, 0, 1}, 360, turn).SetEase(Ease::Linear).SetLoops(-1);
    Fly(scaleFactor.x * static_cast<float>(n));
}

void CartoucheWrap::Turn(float seconds) {
    // Each turn takes 1.5 times as long as the last, so the link slows down: 0.2 s, 0.3 s, 0.45 s.
    Tween::RotateBy(transform(), {0, 0, 1}, 360, seconds).SetEase(Ease::Linear).OnComplete([this, seconds] {
        Turn(seconds * 1.5f);
    });
}

void CartoucheWrap::OnDrop() {
    // Before scaling, a link goes 1.5 to 3 units sideways, against at least 6 for a case.
    float r = world().RandomRange(1.5f, 3.0f);
    Turn(world().RandomRange(0.75f * rotateTime, 1.25f * rotateTime));
    Fly(r * scaleFactor.x);
}

}  // namespace brasslyn
