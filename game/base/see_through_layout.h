#pragma once
// Where the see-through view puts its labels: in two columns beside the gun, each label as level
// with the part it names as the room allows, never over another label, inside the free area of the
// screen and clear of the controls that lie in it. A column that cannot hold its labels gives some
// to the other side, and what still does not fit is drawn smaller. A gun too wide for columns beside
// it (a window held upright) gets its labels in rows above and below it instead, where they fit.
// Plain numbers in one box's space (UI reference pixels, y up); fixed room, no allocation.
#include <span>

#include "engine/core/math.h"

namespace brasslyn {

struct SeeThroughLabel {
    // in
    Vec2 anchor;  // the point of the part the label names
    Vec2 size;    // the label at full size
    // out
    Vec2 centre;
    float scale = 1;
    // Where it went: its leader line leaves the edge that faces the gun.
    enum class Side { Left, Right, Above, Below } side = Side::Right;
    bool left = false;  // in the column left of the gun
};

struct SeeThroughLayout {
    static constexpr float kGap = 8;          // between two labels of a column
    static constexpr float kGunMargin = 36;   // between the gun and a column
    static constexpr float kKeepOutGap = 12;  // between a control and a column
    static constexpr float kSmallest = 0.4f;  // the smallest a crowded column draws its labels

    // area: the free part of the screen; gun: the gun's bounds; keepOut: controls in the area.
    static void Place(const Rect& area, const Rect& gun, std::span<const Rect> keepOut,
                      std::span<SeeThroughLabel> labels);
};

}  // namespace brasslyn
