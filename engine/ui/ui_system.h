#pragma once
// The UI of one world: lays out every canvas, finds what a touch lands on, presses and clicks
// buttons and toggles, drags scroll lists, and draws. Canvases draw in sortingOrder then hierarchy
// order, and inside a canvas in hierarchy order (later siblings on top); a touch goes to the
// topmost raycast-target graphic whose groups all block raycasts, so a hidden group (alpha 0, not
// blocking) lets touches through to what lies under it.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/quad_batch.h"
#include "engine/render/screen_mapping.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn {

class World;
class GameObject;
class Canvas;
class CanvasGroup;
class LayoutGroup;
class Graphic;
class Image;
class Text;
class ParticleEmitter;
class Transform;
class Selectable;
class ScrollList;
class RenderDevice;

class UiSystem {
  public:
    static UiSystem& Of(World& world);
    // Set by Of(); a UiSystem belongs to exactly one world.
    void Attach(World& world);

    // Brings the layout and the draw and touch lists up to date for the current screen size:
    // makes the lists again if something was marked changed, applies the layout groups, places
    // again the boxes marked since the last pass (and the children of those that moved; every box
    // when the lists were made again or a canvas's area or scale changed), then works out the
    // groups' opacity and switches and the controls' looks.
    void Rebuild();
    void Rebuild(Vec2 screenSize);
    // Applies the layout groups below box and places it and its children now.
    void RebuildLayoutImmediate(RectTransform& box);
    // The object of the topmost graphic that catches a touch at screen point p, or nullptr. Lays
    // out first (the layout part of a Rebuild) unless a pass already ran in this frame for this
    // screen size and nothing was marked since; group switches are read as they are now either way.
    GameObject* HitTest(Vec2 screen);
    bool IsPointerOverUi(Vec2 screen) { return HitTest(screen) != nullptr; }
    // Touch handling for this frame; runs once a frame however often it is called.
    void ProcessFrame();
    // The touch in progress went down on a scrolling list: its held frames may drag it.
    bool touchOnAList() const { return scroll_.id() != ObjectId{}; }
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
    void SetReservedBottom(float pixels) {
        if (pixels != reservedBottom_) passFrame_ = -1;  // the next touch test lays out again
        reservedBottom_ = pixels;
    }
    float reservedBottom() const { return reservedBottom_; }

    // Pixels the pointer must travel inside a scroll list before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

  private:
    // One active object under a canvas that carries an enabled UI component (a layout box, group,
    // graphic, particle emitter, control or scroll list), in hierarchy order: a parent before its
    // children. An object with none passes its parent's placement through unchanged, so it has no
    // entry and its children hang from the nearest entry above.
    struct Entry {
        GameObject* object = nullptr;
        int parent = -1;                 // the nearest entry above; -1 for a canvas's root
        RectTransform* box = nullptr;    // the first enabled layout box
        Transform* transform = nullptr;  // the object's, kept so a pass reads it without the object
        // A copy of what the box was last placed with and what that gave, so a pass that finds
        // nothing changed reads only the box's fields, not its placement (placed: the copy holds).
        RectTransform::Placement placedWith{};
        Rect boxRect;
        ScreenMapping boxToScreen;
        bool placed = false;
        bool marked = false;     // one of its boxes asked to be placed again (listed in marked_)
        bool listClips = false;  // what its scroll list's clip switch was when it was last placed
        int end = 0;             // one past its last descendant: its subtree is [this, end)
        uint32_t movedIn = 0;    // the pass in which what it passes on last changed
        bool isCanvas = false;   // carries an enabled Canvas: its box is the canvas's own
        int firstGroup = 0, groupCount = 0;
        int groupUp = -1;  // the nearest entry at or above this one with groups, or -1
        int firstSelectable = 0, selectableCount = 0;
        ScrollList* list = nullptr;  // the first enabled scroll list: it may clip what follows it
        // What it passes on, as of the last pass. The clip is the one after its own scroll list;
        // clipBefore is what its components before the list are clipped by.
        Rect rect;
        ScreenMapping toScreen;
        float alpha = 1;
        bool blocks = true, interactable = true, clipped = false, clippedBefore = false;
        Rect clip, clipBefore;
        float canvasScale = 1;
    };
    enum class NodeKind : uint8_t { Image, Text, OtherGraphic, Particles };
    // Something drawn (and, for a graphic, touched), in draw order.
    struct Node {
        Graphic* graphic = nullptr;
        ParticleEmitter* particles = nullptr;
        NodeKind kind = NodeKind::OtherGraphic;
        bool afterList = false;  // comes after its object's scroll list, so that list clips it
        int entry = 0;
    };
    // A layout group or a text that sizes its box to fit, applied children first.
    struct LayoutStep {
        GameObject* object = nullptr;
        RectTransform* box = nullptr;  // when enabled; a disabled first box is found each pass
        Text* fitText = nullptr;
        LayoutGroup* group = nullptr;
        // The fitting text's size as last measured, and what it was measured for.
        uint64_t measuredHash = 0;
        int measuredFontSize = 0;
        bool measuredBold = false;
        bool measured = false;
        const RenderDevice* measuredWith = nullptr;
        Vec2 measuredSize;
        // The object's entry, and the group's settings when it last lined its children up.
        int entry = -1;
        bool groupEveryPass = false;
        bool groupApplied = false;
        LayoutAxis appliedAxis = LayoutAxis::Vertical;
        float appliedSpacing = 0, appliedAlignment = 0;
        Rect appliedPadding;
        bool appliedFit = false;
    };
    struct CanvasSlot {
        Canvas* canvas = nullptr;
        int sortingOrder = 0;
        int firstEntry = 0, endEntry = 0;
        int firstStep = 0, endStep = 0;
        // The screen area it was last laid out in; a change lays out everything on it again.
        Vec2 area;
        float bottom = 0, scale = 0;
        bool placed = false;
    };

    void CollectCanvases(GameObject& object);
    void BuildLists();
    void BuildObject(GameObject& object, int parent, bool isRoot);
    void ApplyLayoutStep(LayoutStep& step);
    bool GroupMayMove(LayoutStep& step) const;
    void LayOut(Vec2 screen);
    void PlaceMarked(const CanvasSlot& slot);
    bool PlaceEntry(Entry& e, const CanvasSlot& slot, const Entry* parent);
    void ApplyLooks();
    bool UnderCollectedCanvas(const Transform& t) const;
    void ApplyLayoutGroups(GameObject& object);
    Vec2 PreferredTextSize(const Text& text);
    bool NodeClipped(const Node& n, Rect& clip) const;
    struct Switches {
        bool blocks = true, interactable = true;
    };
    Switches LiveSwitches(int entry) const;
    Switches SwitchesFrom(int groupUp) const;  // from that entry's groups up
    void DrawImage(RenderDevice& device, const Image& image, const Entry& placed);
    void DrawText(RenderDevice& device, const Text& text, const Entry& placed);
    const Node* HitNode(Vec2 screen);

    World* world_ = nullptr;
    // The lists below are made again only when something is marked changed (or a canvas's
    // sorting order moves); each pass otherwise re-places only the boxes whose placement changed.
    // All keep their capacity.
    bool listsDirty_ = true;
    uint32_t listsMade_ = 0;  // which making of the lists a box's entry index belongs to
    uint32_t pass_ = 0;
    std::vector<CanvasSlot> canvases_;
    std::vector<Canvas*> collected_;
    std::vector<Entry> entries_;
    std::vector<CanvasGroup*> groups_;
    std::vector<Selectable*> selectables_;
    std::vector<int> selectableEntries_;  // the entry of each of selectables_
    std::vector<Node> nodes_;
    std::vector<LayoutStep> steps_;
    std::vector<int> marked_;        // entries marked since the last pass
    std::vector<Rect> entryBounds_;  // each entry's screen bounds as last placed, for touch tests
    // Beside them, for touch tests: each entry's bounds with everything below it (worked out again
    // when a placement changed), and where its subtree and its own nodes end, so a test steps over
    // a subtree the point is not in without reading it.
    struct HitSpan {
        int parent = -1, end = 0, firstNode = 0, nodeCount = 0;
    };
    std::vector<HitSpan> hitSpans_;
    std::vector<Rect> subtreeBounds_;
    bool subtreeBoundsStale_ = true;
    void GatherSubtreeBounds();
    struct Candidate {
        int node = 0, groupUp = -1;
    };
    std::vector<Candidate> candidates_;  // the nodes under candidatesAt_ as of pass candidatesPass_
    Vec2 candidatesAt_;
    uint32_t candidatesPass_ = 0;
    std::vector<int> listEntries_;  // entries with a scroll list
    QuadBatch batch_;
    std::vector<Vertex> fan_;
    std::vector<int> fanIndices_;
    int64_t processedFrame_ = -1;
    // The frame and screen size of the last pass: touch tests in that frame reuse it.
    int64_t passFrame_ = -1;
    Vec2 passScreen_;
    // The touch in progress.
    Ref<Selectable> pressed_;
    Ref<ScrollList> scroll_;
    float scrollScale_ = 1;
    float reservedBottom_ = 0;
    Vec2 downAt_;
    bool dragging_ = false;

  public:
    // Marks the lists out of date (see ui_changes.h); the next pass makes them again.
    void MarkChanged() { listsDirty_ = true; }
    // Marks the entry a box was given when the lists were made (RectTransform::Mark): the next
    // pass places it again. A box of an older making is in no list now; lists out of date are
    // made again and compare every box anyway.
    void MarkEntry(uint32_t lists, int entry) {
        if (lists != listsMade_ || listsDirty_ || entry < 0 || entry >= static_cast<int>(entries_.size()))
            return;
        Entry& e = entries_[static_cast<size_t>(entry)];
        if (e.marked) return;
        e.marked = true;
        marked_.push_back(entry);
    }
    // How often the lists were made, how many boxes the passes looked at and how many of those
    // they placed: for tests and benches.
    int64_t listBuilds() const { return listBuilds_; }
    int64_t boxesChecked() const { return boxesChecked_; }
    int64_t boxesPlaced() const { return boxesPlaced_; }

  private:
    int64_t listBuilds_ = 0;
    int64_t boxesChecked_ = 0;
    int64_t boxesPlaced_ = 0;
};

}  // namespace brasslyn
