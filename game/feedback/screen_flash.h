#pragma once
// The white flash over the whole screen when a shot fires (GunEvents::flashShown), on the in-game
// screen's full-screen image: up to kAlpha in kHalfTime, then back to clear in as long, each half
// eased out. A flash during one starts again from the alpha it had got to. The comfort settings
// may skip it: off, or a fourth flash within a second.
//
// It moves the alpha itself rather than through tweens. A machine gun asks for a flash with every
// shot, and a tween pair made and killed for each one would churn the tween table in every busy
// frame; this costs one LateUpdate while a flash runs and nothing while the screen is clear.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace brasslyn {

class ComfortSettings;
class Image;

class ScreenFlash : public Component {
    BRASSLYN_CLASS(ScreenFlash, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    static constexpr float kAlpha = 0.75f;
    static constexpr int64_t kHalfTimeMicros = 50'000;

    // Emits the "flash" trace event when the comfort settings let it through.
    void Flash();
    bool isFlashing() const { return half_ != Half::None; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    enum class Half : uint8_t { None, Up, Down };
    void SetAlpha(float alpha);
    void Stop();

    EventSubscription<> flashShown_;
    Ref<Image> image_;                    // on this object: white, normally fully transparent
    ComfortSettings* comfort_ = nullptr;  // the world's, found on the first flash
    Half half_ = Half::None;
    float from_ = 0;             // the alpha the rise starts from (the fall always starts at kAlpha)
    int64_t elapsedMicros_ = 0;  // into this half
    int64_t startedFrame_ = 0;   // a flash asked for in this frame has not moved yet
};

}  // namespace brasslyn
