#pragma once
// One face strip of the revolver's drawn cylinder. The cylinder is a ring of such strips around its
// own x axis, so turning it is a real turn: each frame a strip shows only while it faces the
// viewer, lit by how squarely it does (light from above), and hides when it turns away.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace brasslyn {

class CylinderFacet : public Component {
    BRASSLYN_CLASS(CylinderFacet, Component)
  public:
    template <class V>
    void Reflect(V& v) {
        v("spriteRenderer", spriteRenderer);
        v("dark", dark);
        v("light", light);
        v("materialSource", materialSource);
    }
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SpriteRenderer> materialSource;  // the piece whose finish the look editor sets
    float dark = 0.35f;                  // brightness of a strip seen edge-on
    float light = 1.0f;                  // brightness of a strip facing the viewer and the light

    void Start() override { Shade(); }
    void LateUpdate() override { Shade(); }

  private:
    void Shade();
};

}  // namespace brasslyn
