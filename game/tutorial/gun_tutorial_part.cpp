/*
 * Plays the short animations of the tutorial gun's pieces and tells the caller when each one is
 * over. An animated action parks the callback in done_, starts its tween, sound or recolouring,
 * and ends in CallBackAfter, which waits and then runs the callback. The trigger has nothing to
 * animate and calls back directly. A piece holds one callback at a time, so an action begun before
 * the last one has called back replaces the waiting callback.
 */
#include "game/tutorial/gun_tutorial_part.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tween.h"
#include "game/feedback/audio_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunTutorialPart)
BRASSLYN_REGISTER(GunTutorialTrigger)
BRASSLYN_REGISTER(GunTutorialLockPart)
BRASSLYN_REGISTER(GunTutorialReloadPart)
BRASSLYN_REGISTER(GunTutorialBackTrigger)
BRASSLYN_REGISTER(GunTutorialBody)

namespace {
void Play(World& world, const AudioClip* clip) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(clip);
}
}  // namespace

bool GunTutorialPart::DoAction(Callback) {
    return false;
}

bool GunTutorialPart::DoActionChangeColor(Callback) {
    return false;
}

void GunTutorialPart::CallBackAfter(float seconds) {
    Tween::DelayedCall(
        *this, seconds,
        [this] {
            // done_ is emptied before the call because the callback may start the next action on
            // this same piece; clearing it afterwards would wipe the callback that action had just
            // stored.
            Callback done = std::move(done_);
            done_ = nullptr;
            if (done) done();
        },
        true);
}

void GunTutorialPart::ApplyMaterial(const Material* material) {
    auto* image = GetComponent<Image>();
    if (!image || !material) return;
    // The image keeps its own opacity: at alpha 0.5, a tint with alpha 1 changes the colour and
    // leaves 0.5.
    float alpha = image->color.a;
    image->color = material->color;
    image->color.a = alpha;
}

bool GunTutorialTrigger::DoAction(Callback done) {
    // The callback runs before DoAction returns, so the caller must have its own state ready
    // before calling.
    if (done) done();
    return true;
}

bool GunTutorialLockPart::DoAction(Callback done) {
    done_ = std::move(done);
    // The callback comes 1 s after the press: 0.5 s of turning, then 0.5 s of settling.
    Tween::LocalRotateZ(transform(), kOffAngle, kTurnSeconds).SetUnscaled().OnComplete([this] {
        CallBackAfter(kSettleSeconds);
    });
    return true;
}

bool GunTutorialReloadPart::DoAction(Callback done) {
    done_ = std::move(done);
    auto* box = GetComponent<RectTransform>();
    RectTransform* target = targetPosition.get();
    if (!box || !target) {
        // Nowhere to go: the magazine clicks in where it is.
        Play(world(), magIn);
        CallBackAfter(kSettleSeconds);
        return true;
    }
    // The move is in this box's own parent space, found from where the two boxes lie on screen
    // in the last layout pass.
    Vec2 from = box->localToScreen().Apply({0, 0});
    Vec2 to = target->localToScreen().Apply({0, 0});
    const ScreenMapping& m = box->localToScreen();
    Vec3 s = transform().localScale();
    // Pixels per parent unit. The box's mapping includes its own scale, which does not affect its
    // anchored position, so that is divided out: a mapping of 1 at local scale 0.5 gives 2, and a
    // gap of 100 pixels becomes 50 units. Only the diagonal terms are read, so the boxes are taken
    // to be unrotated.
    Vec2 perUnit{m.a / (s.x != 0 ? s.x : 1), m.d / (s.y != 0 ? s.y : 1)};
    from_ = box->anchoredPosition();
    to_ = from_ + Vec2{(to.x - from.x) / perUnit.x, (to.y - from.y) / perUnit.y};
    Tween::AnchorPos(*box, to_, kMoveSeconds).SetUnscaled().OnComplete([this] {
        Play(world(), magIn);
        CallBackAfter(kSettleSeconds);
    });
    return true;
}

bool GunTutorialBackTrigger::DoAction(Callback done) {
    done_ = std::move(done);
    auto* box = GetComponent<RectTransform>();
    if (!box) {
        Play(world(), reload);
        CallBackAfter(kSettleSeconds);
        return true;
    }
    // Read before the stroke starts, so the second tween returns the slide to where it lay and not
    // to a fixed place.
    float restX = box->anchoredPosition().x;
    Tween::AnchorPosX(*box, kBackX, kStrokeSeconds)
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .OnComplete([this, restX] {
            // The sound falls at the rear end of the stroke, 0.1 s in; the callback follows at
            // about 0.7 s.
            Play(world(), reload);
            if (auto* b = GetComponent<RectTransform>())
                Tween::AnchorPosX(*b, restX, kStrokeSeconds)
                    .SetEase(Ease::Linear)
                    .SetUnscaled()
                    .OnComplete([this] { CallBackAfter(kSettleSeconds); });
        });
    return true;
}

bool GunTutorialBackTrigger::DoActionChangeColor(Callback done) {
    done_ = std::move(done);
    // The recolouring is immediate and is skipped without an image or material, but the callback
    // still comes, so the tutorial step can go on.
    ApplyMaterial(target.get());
    CallBackAfter(kSettleSeconds);
    return true;
}

bool GunTutorialBody::DoActionChangeColor(Callback done) {
    done_ = std::move(done);
    ApplyMaterial(target.get());
    CallBackAfter(kSettleSeconds);
    return true;
}

}  // namespace brasslyn
