#pragma once
// The UI of one world: lays out every canvas, finds what a touch lands on, presses and clicks
// buttons and toggles, drags scroll lists, and draws. Canvases draw in sortingOrder then hierarchy
// order, and inside a canvas in hierarchy order (later siblings on top); a touch goes to the
// topmost raycast-target graphic whose groups all block raycasts, so a hidden group (alpha 0, not
// blocking) lets touches through to what lies under it.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/quad_batch.h"
#include "engine/render/screen_mapping.h"

namespace brasslyn {

class World;
class GameObject;
class Canvas;
class Graphic;
class Image;
class Text;
class ParticleEmitter;
class RectTransform;
class Selectable;
class ScrollList;
class RenderDevice;

class UiSystem {
  public:
    static UiSystem& Of(World& world);
    // Set by Of(); a UiSystem belongs to exactly one world.
    void Attach(World& world);

    // Lays out every canvas for the current screen size and rebuilds the draw and touch list.
    void Rebuild();
    void Rebuild(Vec2 screenSize);
    // Applies the layout groups below box and places it and its children now.
    void RebuildLayoutImmediate(RectTransform& box);
    // The object of the topmost graphic that catches a touch at screen point p, or nullptr.
    GameObject* HitTest(Vec2 screen);
    bool IsPointerOverUi(Vec2 screen) { return HitTest(screen) != nullptr; }
    // Touch handling for this frame; runs once a frame however often it is called.
    void ProcessFrame();
    void Draw(RenderDevice& device);

    // What is on screen after a Rebuild, for layout checks: every graphic that draws (alpha above
    // zero), in draw order, with its screen bounds. A text's bounds are those of the string as
    // drawn (measured through the world's render device, or estimated without one).
    struct VisibleGraphic {
        Graphic* graphic = nullptr;
        Rect screen;
        bool isText = false;
        bool interactive = false;  // drawn for a button or toggle that can be pressed
        bool clipped = false;      // inside a scroll list: only the part within clip shows
        Rect clip;
    };
    void CollectVisible(std::vector<VisibleGraphic>& out);

    // Screen pixels along the bottom edge that no canvas lays out over: the banner ad's room while
    // one shows (set by the ad platform). Canvases scale to the rest of the screen.
    void SetReservedBottom(float pixels) { reservedBottom_ = pixels; }
    float reservedBottom() const { return reservedBottom_; }

    // Pixels the pointer must travel inside a scroll list before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

  private:
    struct Node {
        Graphic* graphic = nullptr;
        ParticleEmitter* particles = nullptr;
        Rect rect;  // the nearest layout box at or above the node, in its own space
        ScreenMapping toScreen;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;
        float canvasScale = 1;
    };
    struct Inherited {
        Rect rect;
        ScreenMapping toScreen;
        RectTransform* box = nullptr;
        float alpha = 1;
        bool blocks = true, interactable = true, clipped = false;
        Rect clip;
        float canvasScale = 1;
    };
    void CollectCanvases(GameObject& object);
    void Visit(GameObject& object, Inherited in);
    void ApplyLayoutGroups(GameObject& object);
    Vec2 PreferredTextSize(const Text& text);
    void DrawImage(RenderDevice& device, const Image& image, const Node& node);
    void DrawText(RenderDevice& device, const Text& text, const Node& node);
    const Node* HitNode(Vec2 screen);

    World* world_ = nullptr;
    std::vector<Canvas*> canvases_;  // reused every frame
    std::vector<Node> nodes_;
    QuadBatch batch_;
    std::vector<Vertex> fan_;
    std::vector<int> fanIndices_;
    int64_t processedFrame_ = -1;
    // The touch in progress.
    Ref<Selectable> pressed_;
    Ref<ScrollList> scroll_;
    float scrollScale_ = 1;
    float reservedBottom_ = 0;
    Vec2 downAt_;
    bool dragging_ = false;
};

}  // namespace brasslyn
