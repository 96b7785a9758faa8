#pragma once
// Camera image filters: rain, fog (smoke) and snow drawn over the world and under the UI. Each
// decides allowShow once, when it is created: true when the render device can draw image effects;
// otherwise it switches itself off at once and never shows.
#include "engine/core/component.h"
#include "engine/render/quad_batch.h"

namespace brasslyn {

class ImageFilter : public Component {
    BRASSLYN_CLASS(ImageFilter, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("intensity", intensity);
        v("speed", speed);
        v("color", color);
    }
    float intensity = 1.0f;  // 0..1: how much of the look
    float speed = 1.0f;
    Color color = Color::White();

    bool allowShow() const { return allowShow_; }
    // Enabled exactly when allowShow and isShow are both true.
    void Show(bool isShow);

    void Awake() override;
    // Draws the look for the given time (seconds) over a screen of the device's size.
    virtual void Draw(RenderDevice&, float /*seconds*/) {}

  protected:
    QuadBatch batch_;

  private:
    bool allowShow_ = false;
};

// Slanted streaks falling fast.
class RainFilter : public ImageFilter {
    BRASSLYN_CLASS(RainFilter, ImageFilter)
  public:
    template <class V>
    void Reflect(V& v) {
        v("drops", drops);
        v("slant", slant);
    }
    int drops = 160;
    float slant = 12;  // degrees from vertical
    void Draw(RenderDevice& device, float seconds) override;
};

// A grey veil with soft banks drifting across.
class FogFilter : public ImageFilter {
    BRASSLYN_CLASS(FogFilter, ImageFilter)
  public:
    template <class V>
    void Reflect(V&) {}
    void Draw(RenderDevice& device, float seconds) override;
};

// Soft flakes drifting down and swaying.
class SnowFilter : public ImageFilter {
    BRASSLYN_CLASS(SnowFilter, ImageFilter)
  public:
    template <class V>
    void Reflect(V& v) {
        v("flakes", flakes);
    }
    int flakes = 140;
    void Draw(RenderDevice& device, float seconds) override;
};

}  // namespace brasslyn
