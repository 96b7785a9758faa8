#pragma once
// Frame rate and screen fitting of the start-up scene and the backgrounds.
#include "engine/core/component.h"
#include "engine/core/frame_activity.h"

namespace brasslyn {

class LitmitFps : public Component {
    BRASSLYN_CLASS(LitmitFps, Component)
  public:
    template <class V>
    void Reflect(V&) {}
    void Start() override;
};

// Scales its object so background art of offsetWidth x offsetHeight world units fills the view:
// at the start and whenever the view changes (a new window size, a zoom, another main camera).
class BGFit : public Component {
    BRASSLYN_CLASS(BGFit, Component)
  public:
    BGFit() { UpdateOnlyOn(kViewActivity); }
    template <class V>
    void Reflect(V& v) {
        v("offsetWidth", offsetWidth);
        v("offsetHeight", offsetHeight);
    }
    float offsetWidth = 2;
    float offsetHeight = 4;
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

// The size of the world area the main camera shows (a camera centred on the origin).
struct ScreenSize {
    static float GetScreenToWorldWidth(World& world);
    static float GetScreenToWorldHeight(World& world);
};

}  // namespace brasslyn
