#pragma once
// The UI keeps lists of the layout boxes, groups and graphics under its canvases and rebuilds
// them only when told that one came or went. Every UI component tells it from OnEnable, OnDisable
// and OnDestroy (the handlers that run when it is added, enabled, disabled, activated,
// deactivated or destroyed).
namespace brasslyn {

class World;

void MarkUiChanged(World& world);

}  // namespace brasslyn
