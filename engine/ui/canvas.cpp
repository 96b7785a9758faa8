/*
 * Computes a canvas's scale, drives the UI's touch handling from Canvas::Update, and reports
 * canvases, canvas groups and layout groups that come or go through MarkUiChanged.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_changes.h"
#include "engine/ui/ui_system.h"

namespace brasslyn {

BRASSLYN_REGISTER(Canvas)
BRASSLYN_REGISTER(CanvasGroup)
BRASSLYN_REGISTER(LayoutGroup)

float Canvas::ScaleFactor(Vec2 screen) const {
    // A zero or negative size would break the divisions and logarithms below, so the scale falls
    // back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (scaleMode == CanvasScaleMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // With ratios 2 and 0.5 at a match of 0.5, the logs 1 and -1 blend to 0 and the scale is 1; a
    // plain average would give 1.25.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

void Canvas::Awake() {
    ui_ = &UiSystem::Of(world());
}

void Canvas::Update() {
    ui_->ProcessFrame();
    // Chosen after ProcessFrame, since that call may change whether the touch is on a list.
    UpdateOnlyOn(ui_->touchOnAList() ? kPointerActivity : kPointerEdgeActivity);
}

void Canvas::OnEnable() {
    MarkUiChanged(world());
}

void Canvas::OnDisable() {
    MarkUiChanged(world());
}

void Canvas::OnDestroy() {
    MarkUiChanged(world());
}

void CanvasGroup::OnEnable() {
    MarkUiChanged(world());
}

void CanvasGroup::OnDisable() {
    MarkUiChanged(world());
}

void CanvasGroup::OnDestroy() {
    MarkUiChanged(world());
}

void LayoutGroup::OnEnable() {
    MarkUiChanged(world());
}

void LayoutGroup::OnDisable() {
    MarkUiChanged(world());
}

void LayoutGroup::OnDestroy() {
    MarkUiChanged(world());
}

}  // namespace brasslyn
