#pragma once
// The orthographic camera: it looks down -z at the plane z = 0, orthographicSize is half the view's
// height in world units, and the width follows the screen's aspect ratio (the input layer's screen
// size). With a referenceAspect (width / height, 0 = none), a screen narrower than it shows more
// height instead, so the width orthographicSize x referenceAspect stays in view: a portrait window
// still shows the whole scene it was laid out for. The camera's rotation is ignored: the game's
// cameras never turn.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace brasslyn {

class World;

class Camera : public Component {
    BRASSLYN_CLASS(Camera, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("orthographicSize", orthographicSize_);
        v("referenceAspect", referenceAspect);
        v("backgroundColor", backgroundColor);
        v("depth", depth);
    }

    float orthographicSize() const { return orthographicSize_; }
    // A change tells the input layer, so what follows the view (kViewActivity) looks again.
    void SetOrthographicSize(float size);
    float referenceAspect = 0;
    Color backgroundColor{0.09f, 0.10f, 0.12f, 1};
    int depth = 0;

    // The enabled camera of the active object tagged "MainCamera" (the first enabled), or nullptr.
    static Camera* main(World& world);

    float aspect() const;  // screen width / height
    // Half the height the camera shows now: orthographicSize(), grown on a screen narrower than the
    // reference aspect. Zoom tweens keep setting the size; this factor rides on top.
    float EffectiveHalfHeight() const { return EffectiveHalfHeight(aspect()); }
    float EffectiveHalfHeight(float screenAspect) const;  // for a screen of that width / height
    // The world area the camera shows: 2 x the effective half-height tall, that times the aspect wide.
    float WorldHeight() const { return 2 * EffectiveHalfHeight(); }
    float WorldWidth() const { return 2 * EffectiveHalfHeight() * aspect(); }
    // Screen points are pixels with the origin at the bottom-left; z is carried through.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport points are 0..1 across the screen.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    float orthographicSize_ = 5.0f;
};

}  // namespace brasslyn
