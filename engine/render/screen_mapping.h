#pragma once
// A 2D affine map from an object's local plane to screen pixels (y up): the world transform and
// the camera for world objects, the layout box chain and the canvas scale for UI.
#include "engine/core/math.h"

namespace brasslyn {

struct Affine;

struct ScreenMapping {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // How many screen pixels one local unit spans (the mean of the two axes).
    float MeanScale() const;
    // World plane through an orthographic camera at (cameraX, cameraY) with pixelsPerUnit, on a
    // screen of the given size. The z column drops out: a turn about x or y foreshortens.
    static ScreenMapping FromWorld(const Affine& localToWorld, Vec2 camera, float pixelsPerUnit,
                                   Vec2 screenSize);
};

}  // namespace brasslyn
