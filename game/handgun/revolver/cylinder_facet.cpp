#include "game/handgun/revolver/cylinder_facet.h"

#include <algorithm>

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(CylinderFacet)

void CylinderFacet::Shade() {
    SpriteRenderer* r = spriteRenderer.get();
    if (!r) return;
    if (SpriteRenderer* source = materialSource.get()) r->material = source->material;
    // A strip's face points along its local -z; the viewer looks along +z.
    Vec3 n = transform().rotation().Rotate({0, 0, -1});
    float facing = -n.z;
    bool visible = facing > 0.02f;
    if (r->enabled() != visible) r->SetEnabled(visible);
    if (!visible) return;
    float lit = std::clamp(0.7f * facing + 0.45f * n.y, 0.0f, 1.0f);
    float b = dark + (light - dark) * lit;
    r->color = {b, b, b, r->color.a};
}

}  // namespace brasslyn
