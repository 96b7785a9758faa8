/*
 * Registers the drawable UI components and reports to the UI when one comes, goes, or changes
 * whether it is fitted.
 */
#include "engine/ui/graphic.h"

#include "engine/core/register.h"
#include "engine/ui/ui_changes.h"

namespace brasslyn {

BRASSLYN_REGISTER(Graphic)
BRASSLYN_REGISTER(Image)
BRASSLYN_REGISTER(Text)

void Graphic::OnEnable() {
    MarkUiChanged(world());
}

void Graphic::OnDisable() {
    MarkUiChanged(world());
}

void Graphic::OnDestroy() {
    MarkUiChanged(world());
}

void Text::SetFitSize(bool fit) {
    if (fit == fitSize_) return;
    fitSize_ = fit;
    // The flag may be set before the text is in a world, when there is no UI to tell.
    if (worldPtr()) MarkUiChanged(world());
}

}  // namespace brasslyn
