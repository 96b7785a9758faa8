#include "game/feedback/screen_flash.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/ease.h"
#include "engine/ui/graphic.h"
#include "game/base/gun_events.h"
#include "game/feedback/comfort_settings.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenFlash)

void ScreenFlash::Awake() {
    image_ = gameObject().GetComponent<Image>();
}

void ScreenFlash::OnEnable() {
    flashShown_.Listen(world().Service<GunEvents>().flashShown, [this] { Flash(); });
}

void ScreenFlash::OnDisable() {
    flashShown_.Reset();
    if (isFlashing()) {
        SetAlpha(0);
        Stop();
    }
}

void ScreenFlash::Flash() {
    if (!comfort_) comfort_ = &ComfortSettings::Of(world());
    if (!comfort_->TakeScreenFlash()) return;
    world().trace().Emit("flash");
    const Image* image = image_.get();
    if (!image) return;
    half_ = Half::Up;
    from_ = image->color.a;
    elapsedMicros_ = 0;
    startedFrame_ = world().time().frameCount;
    ResumeFrameUpdates();
}

// As a tween would run it: the frame that asks for the flash only starts it, each later frame
// adds its time, and a half that ends lands exactly on its end before the next half begins. Run
// while clear (its first frame, or enabled again), it takes itself out of the pass.
void ScreenFlash::LateUpdate() {
    if (!isFlashing()) {
        PauseFrameUpdates();
        return;
    }
    const Time& time = world().time();
    if (time.frameCount != startedFrame_) elapsedMicros_ += time.deltaMicros;
    const bool up = half_ == Half::Up;
    const float from = up ? from_ : kAlpha, to = up ? kAlpha : 0.0f;
    if (elapsedMicros_ < kHalfTimeMicros) {
        float t = static_cast<float>(static_cast<double>(elapsedMicros_) / kHalfTimeMicros);
        SetAlpha(from + (to - from) * EvaluateEase(kDefaultEase, t));
        return;
    }
    SetAlpha(to);
    if (up) {
        half_ = Half::Down;
        elapsedMicros_ = 0;
    } else {
        Stop();
    }
}

void ScreenFlash::SetAlpha(float alpha) {
    if (Image* image = image_.get()) image->color.a = alpha;
}

void ScreenFlash::Stop() {
    half_ = Half::None;
    PauseFrameUpdates();
}

}  // namespace brasslyn
