#pragma once
// The small arrow drawn at the pointer while a game controller's stick moves it (a mouse has the
// system's own cursor and a finger needs none). Drawn last, over the UI and the overlay.
namespace brasslyn {

class Input;
class RenderDevice;

// Draws nothing unless input.controllerPointerShown().
void DrawControllerCursor(RenderDevice& device, const Input& input);

}  // namespace brasslyn
