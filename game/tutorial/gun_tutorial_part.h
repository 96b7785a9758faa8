#pragma once
// The movable pieces of the tutorial's gun: interface images that play a short animation when the
// step's control is pressed and then call back. Every timing runs on unscaled time. The gun of the
// tutorial is drawn from interface elements; it is not the simulated gun of the shooting screen.
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn {

class GunTutorialPart : public Component {
    BRASSLYN_CLASS(GunTutorialPart, Component)
  public:
    using Callback = std::function<void()>;
    template <class V>
    void Reflect(V&) {}

    // Each plays the piece's action and calls done once when it is over. Both return false when
    // this kind has no such action: then nothing happens and done is never called.
    virtual bool DoAction(Callback done);
    virtual bool DoActionChangeColor(Callback done);

    // What every action waits after its animation before it calls back.
    static constexpr float kSettleSeconds = 0.5f;

  protected:
    // Calls done after `seconds` of unscaled time, unless this piece is gone by then.
    void CallBackAfter(float seconds);
    // Colours this piece's own image with the material's tint.
    void ApplyMaterial(const Material* material);
    Callback done_;
};

// The trigger: the tutorial fires once its step is done, so it calls back at once.
class GunTutorialTrigger : public GunTutorialPart {
    BRASSLYN_CLASS(GunTutorialTrigger, GunTutorialPart)
  public:
    template <class V>
    void Reflect(V& v) {
        GunTutorialPart::Reflect(v);
    }
    bool DoAction(Callback done) override;
};

// The safety lever: turns off (to 37 degrees) in 0.5 s.
class GunTutorialLockPart : public GunTutorialPart {
    BRASSLYN_CLASS(GunTutorialLockPart, GunTutorialPart)
  public:
    template <class V>
    void Reflect(V& v) {
        GunTutorialPart::Reflect(v);
    }
    static constexpr float kOffAngle = 37.0f;
    static constexpr float kTurnSeconds = 0.5f;
    bool DoAction(Callback done) override;
};

// The magazine: slides up into the grip, to where targetPosition lies on screen, and clicks in.
class GunTutorialReloadPart : public GunTutorialPart {
    BRASSLYN_CLASS(GunTutorialReloadPart, GunTutorialPart)
  public:
    template <class V>
    void Reflect(V& v) {
        GunTutorialPart::Reflect(v);
        v("magIn", magIn);
        v("targetPosition", targetPosition);
    }
    const AudioClip* magIn = nullptr;
    Ref<RectTransform> targetPosition;
    static constexpr float kMoveSeconds = 0.5f;
    bool DoAction(Callback done) override;

  private:
    Vec2 from_, to_;  // anchored positions of the move
};

// The slide: racked back to anchored X 380 and let go (0.1 s each way), or recoloured.
class GunTutorialBackTrigger : public GunTutorialPart {
    BRASSLYN_CLASS(GunTutorialBackTrigger, GunTutorialPart)
  public:
    template <class V>
    void Reflect(V& v) {
        GunTutorialPart::Reflect(v);
        v("reload", reload);
        v("target", target);
    }
    const AudioClip* reload = nullptr;
    AssetRef<Material> target;
    static constexpr float kBackX = 380.0f;
    static constexpr float kStrokeSeconds = 0.1f;
    bool DoAction(Callback done) override;
    bool DoActionChangeColor(Callback done) override;
};

// The frame: recoloured.
class GunTutorialBody : public GunTutorialPart {
    BRASSLYN_CLASS(GunTutorialBody, GunTutorialPart)
  public:
    template <class V>
    void Reflect(V& v) {
        GunTutorialPart::Reflect(v);
        v("target", target);
    }
    AssetRef<Material> target;
    bool DoActionChangeColor(Callback done) override;
};

}  // namespace brasslyn
