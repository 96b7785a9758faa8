#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/hierarchy_watch.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/recording_render_device.h"
#include "engine/render/render_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_changes.h"

namespace brasslyn {

namespace {

// The screen bounds of a box, turned or not.
Rect MapRect(const ScreenMapping& m, const Rect& r) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a screen point lies on a box, turned or not.
bool Covers(const ScreenMapping& m, const Rect& r, Vec2 p) {
    float det = m.a * m.d - m.b * m.c;
    if (std::abs(det) < 1e-12f) return false;
    float x = p.x - m.tx, y = p.y - m.ty;
    Vec2 local{(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det};
    return r.Contains(local);
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Turned(const ScreenMapping& m) {
    return m.b != 0.0f || m.c != 0.0f;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The class registry's answer instead of dynamic_cast: these run for every UI component every
// frame, and a registered class knows its bases without a type-name compare.
template <class T>
T* As(Component* c) {
    return c->Class().IsA(T::StaticClass()) ? static_cast<T*>(c) : nullptr;
}

template <class T>
T* FirstComponent(const GameObject& object) {
    for (auto& c : object.components())
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* EnabledComponent(const GameObject& object) {
    for (auto& c : object.components())
        if (auto* t = As<T>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

// The nearest enabled T at or above object, not looking past its canvas.
template <class T>
T* FindUp(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        if (T* found = EnabledComponent<T>(t->gameObject())) return found;
        if (EnabledComponent<Canvas>(t->gameObject())) break;
    }
    return nullptr;
}

// A box scaled flat along an axis (a panel folded away by a scale tween): its text draws nothing,
// rather than wrapping one letter a line down a pixel-wide column.
bool CollapsedMapping(const ScreenMapping& m) {
    return std::hypot(m.a, m.c) < 0.01f || std::hypot(m.b, m.d) < 0.01f;
}

// The point where a ray from the centre at angle (radians) leaves a box of half size h.
Vec2 RayToBox(Vec2 centre, Vec2 h, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float tx = std::abs(dx) > 1e-6f ? h.x / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? h.y / std::abs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {centre.x + dx * t, centre.y + dy * t};
}

}  // namespace

void MarkUiChanged(World& world) {
    UiSystem::Of(world).MarkChanged();
}

UiSystem& UiSystem::Of(World& world) {
    UiSystem& ui = world.Service<UiSystem>();
    if (!ui.world_) ui.Attach(world);
    return ui;
}

void UiSystem::Attach(World& world) {
    world_ = &world;
    // The UI system lives as long as its world, so the input layer and the watch may keep this.
    world.input().SetPointerOverUiTest([this](Vec2 p) { return IsPointerOverUi(p); });
    world.Service<HierarchyWatch>().changed = [this](Transform& t) {
        if (!listsDirty_ && UnderCollectedCanvas(t)) listsDirty_ = true;
    };
}

// Whether t is at or below the root of a canvas the lists hold. A canvas that is not held yet
// marks the lists itself when it is enabled.
bool UiSystem::UnderCollectedCanvas(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent())
        for (const CanvasSlot& slot : canvases_)
            if (&slot.canvas->gameObject() == &p->gameObject()) return true;
    return false;
}

void UiSystem::CollectCanvases(GameObject& object) {
    if (!object.activeSelf()) return;
    if (auto* canvas = EnabledComponent<Canvas>(object)) {
        collected_.push_back(canvas);
        return;
    }
    for (Transform* child : object.transform().children()) CollectCanvases(child->gameObject());
}

void UiSystem::BuildLists() {
    ++listBuilds_;
    ++listsMade_;
    listsDirty_ = false;
    marked_.clear();
    listEntries_.clear();
    collected_.clear();
    canvases_.clear();
    entries_.clear();
    groups_.clear();
    selectables_.clear();
    selectableEntries_.clear();
    nodes_.clear();
    steps_.clear();
    hitSpans_.clear();
    for (Scene* scene : {&world_->activeScene(), &world_->keptScene()})
        for (GameObject* root : scene->roots)
            if (root) CollectCanvases(*root);
    // Few canvases: an insertion sort keeps hierarchy order among equal sorting orders.
    for (size_t i = 1; i < collected_.size(); ++i)
        for (size_t j = i; j > 0 && collected_[j - 1]->sortingOrder > collected_[j]->sortingOrder; --j)
            std::swap(collected_[j - 1], collected_[j]);
    for (Canvas* canvas : collected_) {
        CanvasSlot slot;
        slot.canvas = canvas;
        slot.sortingOrder = canvas->sortingOrder;
        slot.firstStep = static_cast<int>(steps_.size());
        slot.firstEntry = static_cast<int>(entries_.size());
        BuildObject(canvas->gameObject(), -1, true);
        slot.endStep = static_cast<int>(steps_.size());
        slot.endEntry = static_cast<int>(entries_.size());
        canvases_.push_back(slot);
    }
    // Each entry's box may mark it (at most once a pass): room for all, so marking never allocates.
    marked_.reserve(entries_.size());
    entryBounds_.assign(entries_.size(), Rect{});
    subtreeBoundsStale_ = true;  // worked out from entryBounds_ when a touch asks
    candidates_.reserve(nodes_.size());
    candidatesPass_ = 0;
}

void UiSystem::BuildObject(GameObject& object, int parent, bool isRoot) {
    if (!object.activeSelf()) return;
    Entry e;
    e.object = &object;
    e.transform = &object.transform();
    e.parent = parent;
    e.firstGroup = static_cast<int>(groups_.size());
    e.firstSelectable = static_cast<int>(selectables_.size());
    int index = static_cast<int>(entries_.size());
    int firstNode = static_cast<int>(nodes_.size());
    bool any = false;
    // The layout step: the first box, enabled or not, with the first enabled text and group.
    LayoutStep step;
    RectTransform* firstBox = nullptr;
    for (auto& c : object.components()) {
        Component* comp = c.get();
        const ClassInfo& cls = comp->Class();
        if (!c->enabled()) {
            if (!firstBox && cls.IsA(RectTransform::StaticClass()))
                firstBox = static_cast<RectTransform*>(comp);
            continue;
        }
        if (cls.IsA(RectTransform::StaticClass())) {
            if (!firstBox) firstBox = step.box = static_cast<RectTransform*>(comp);
            if (!e.box) e.box = static_cast<RectTransform*>(comp);
            any = true;
        } else if (cls.IsA(CanvasGroup::StaticClass())) {
            groups_.push_back(static_cast<CanvasGroup*>(comp));
            any = true;
        } else if (cls.IsA(Canvas::StaticClass())) {
            e.isCanvas = true;
            any = true;
        } else if (cls.IsA(Graphic::StaticClass())) {
            Node n;
            n.graphic = static_cast<Graphic*>(comp);
            n.kind = cls.IsA(Image::StaticClass())  ? NodeKind::Image
                     : cls.IsA(Text::StaticClass()) ? NodeKind::Text
                                                    : NodeKind::OtherGraphic;
            if (n.kind == NodeKind::Text && !step.fitText) step.fitText = static_cast<Text*>(comp);
            n.afterList = e.list != nullptr;
            n.entry = index;
            nodes_.push_back(n);
            any = true;
        } else if (cls.IsA(ParticleEmitter::StaticClass())) {
            Node n;
            n.particles = static_cast<ParticleEmitter*>(comp);
            n.kind = NodeKind::Particles;
            n.afterList = e.list != nullptr;
            n.entry = index;
            nodes_.push_back(n);
            any = true;
        } else if (cls.IsA(Selectable::StaticClass())) {
            selectables_.push_back(static_cast<Selectable*>(comp));
            selectableEntries_.push_back(index);
            any = true;
        } else if (cls.IsA(ScrollList::StaticClass())) {
            if (!e.list) e.list = static_cast<ScrollList*>(comp);
            any = true;
        } else if (cls.IsA(LayoutGroup::StaticClass())) {
            if (!step.group) step.group = static_cast<LayoutGroup*>(comp);
            any = true;
        }
    }
    e.groupCount = static_cast<int>(groups_.size()) - e.firstGroup;
    e.groupUp = e.groupCount > 0 ? index : parent >= 0 ? entries_[static_cast<size_t>(parent)].groupUp : -1;
    e.selectableCount = static_cast<int>(selectables_.size()) - e.firstSelectable;
    if (e.box && !e.isCanvas)
        if (const RectTransform::Placement* last = e.box->lastPlacement()) {
            e.placedWith = *last;
            e.boxRect = e.box->rect();
            e.boxToScreen = e.box->localToScreen();
            e.placed = true;
        }
    if (any || isRoot) {  // an object with no UI component hands its parent's placement on
        if (e.list) listEntries_.push_back(index);
        entries_.push_back(e);
        hitSpans_.push_back({parent, 0, firstNode, static_cast<int>(nodes_.size()) - firstNode});
        parent = index;
        // Any box of the object, enabled or not, marks this entry.
        for (auto& c : object.components())
            if (c->Class().IsA(RectTransform::StaticClass())) {
                auto* box = static_cast<RectTransform*>(c.get());
                box->uiLists_ = listsMade_;
                box->uiEntry_ = index;
            }
    }
    for (Transform* child : object.transform().children()) BuildObject(child->gameObject(), parent, false);
    if (parent == index) {
        entries_[static_cast<size_t>(index)].end = static_cast<int>(entries_.size());
        hitSpans_[static_cast<size_t>(index)].end = static_cast<int>(entries_.size());
    }
    // Layout steps run children first, so a group sees its children's fitted sizes. A text is
    // listed only while it fits its box: turning that on makes the lists again.
    if (step.fitText && !step.fitText->fitSize()) step.fitText = nullptr;
    if (firstBox && (step.fitText || step.group)) {
        step.object = &object;
        step.entry = parent == index ? index : -1;
        // A child whose first box is disabled has no entry of its own to mark: such a group is
        // applied every pass.
        if (step.group)
            for (Transform* child : object.transform().children())
                if (auto* box = FirstComponent<RectTransform>(child->gameObject()); box && !box->enabled())
                    step.groupEveryPass = true;
        steps_.push_back(step);
    }
}

void UiSystem::Rebuild() {
    const Input& in = world_->input();
    Rebuild({static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())});
}

void UiSystem::Rebuild(Vec2 screen) {
    LayOut(screen);
    ApplyLooks();
}

void UiSystem::LayOut(Vec2 screen) {
    passFrame_ = world_->time().frameCount;
    passScreen_ = screen;
    ++pass_;
    if (!listsDirty_)
        for (const CanvasSlot& slot : canvases_)
            if (slot.canvas->sortingOrder != slot.sortingOrder) listsDirty_ = true;
    bool remade = listsDirty_;
    if (remade) BuildLists();
    // The layout steps write the boxes they size and line up through the boxes' setters, so what
    // they change is marked like any other write.
    for (LayoutStep& step : steps_) ApplyLayoutStep(step);
    for (int i : listEntries_) {
        Entry& e = entries_[static_cast<size_t>(i)];
        if (e.list->clip != e.listClips && !e.marked) {
            e.marked = true;
            marked_.push_back(i);
        }
    }
    std::sort(marked_.begin(), marked_.end());
    // The canvases own the screen above the reserved strip.
    float bottom = std::clamp(reservedBottom_, 0.0f, screen.y * 0.5f);
    Vec2 area{screen.x, screen.y - bottom};
    for (CanvasSlot& slot : canvases_) {
        float scale = slot.canvas->ScaleFactor(area);
        bool canvasMoved =
            !slot.placed || !(slot.area == area) || slot.bottom != bottom || slot.scale != scale;
        slot.placed = true;
        slot.area = area;
        slot.bottom = bottom;
        slot.scale = scale;
        if (canvasMoved)
            if (auto* box = FirstComponent<RectTransform>(slot.canvas->gameObject()))
                box->PlaceAsCanvas(area, scale, bottom);
        if (remade || canvasMoved) {
            // Every box is compared with what it was last placed with, so lists made anew place
            // nothing that did not move.
            for (int i = slot.firstEntry; i < slot.endEntry; ++i) {
                Entry& e = entries_[static_cast<size_t>(i)];
                PlaceEntry(e, slot, e.parent >= 0 ? &entries_[static_cast<size_t>(e.parent)] : nullptr);
            }
        } else if (!marked_.empty()) {
            PlaceMarked(slot);
        }
    }
    for (int i : marked_) entries_[static_cast<size_t>(i)].marked = false;
    marked_.clear();
}

// Places the marked entries of a canvas again, and below each one whose result changed its
// children, in one walk down the list (a parent comes before its children). A subtree with nothing
// marked in it whose parent did not move is stepped over whole.
void UiSystem::PlaceMarked(const CanvasSlot& slot) {
    auto next = std::lower_bound(marked_.begin(), marked_.end(), slot.firstEntry);
    if (next == marked_.end() || *next >= slot.endEntry) return;
    for (int i = *next; i < slot.endEntry;) {
        Entry& e = entries_[static_cast<size_t>(i)];
        const Entry* parent = e.parent >= 0 ? &entries_[static_cast<size_t>(e.parent)] : nullptr;
        if (e.marked || (parent && parent->movedIn == pass_)) {
            if (PlaceEntry(e, slot, parent)) e.movedIn = pass_;
            ++i;
        } else {
            while (next != marked_.end() && *next < i) ++next;
            i = next != marked_.end() && *next < e.end ? i + 1 : e.end;
        }
    }
}

// Places one entry from what its parent passes on; true when what it passes on changed.
bool UiSystem::PlaceEntry(Entry& e, const CanvasSlot& slot, const Entry* parent) {
    Rect oldRect = e.rect, oldClip = e.clip;
    ScreenMapping oldToScreen = e.toScreen;
    bool oldClipped = e.clipped;
    // What the parent passes on (the canvas's whole area for the root).
    if (parent) {
        e.rect = parent->rect;
        e.toScreen = parent->toScreen;
        e.clipped = parent->clipped;
        e.clip = parent->clip;
        e.canvasScale = parent->canvasScale;
    } else {
        e.rect = {0, 0, slot.area.x / slot.scale, slot.area.y / slot.scale};
        e.toScreen = {};
        e.toScreen.a = e.toScreen.d = slot.scale;
        e.toScreen.ty = slot.bottom;
        e.clipped = false;
        e.clip = {0, slot.bottom, slot.area.x, slot.area.y};
        e.canvasScale = slot.scale;
    }
    if (RectTransform* box = e.box) {
        // A canvas's own box is placed as the canvas. Any other is placed again only when something
        // it depends on changed. The entry's copy stands for the box's own record: only this pass
        // places the box.
        if (e.isCanvas) {
            e.rect = box->rect();
            e.toScreen = box->localToScreen();
        } else {
            ++boxesChecked_;
            if (!e.placed || !box->PlacementFor(e.rect, e.toScreen, *e.transform).Same(e.placedWith)) {
                if (box->PlaceIfChanged(e.rect, e.toScreen, *e.transform)) ++boxesPlaced_;
                e.placedWith = *box->lastPlacement();
                e.boxRect = box->rect();
                e.boxToScreen = box->localToScreen();
                e.placed = true;
            }
            e.rect = e.boxRect;
            e.toScreen = e.boxToScreen;
        }
    }
    // A touch outside these bounds (a hair wider than the box, turned or not) cannot be on it.
    Rect bounds = MapRect(e.toScreen, e.rect);
    constexpr float kSlack = 0.01f;
    entryBounds_[static_cast<size_t>(&e - entries_.data())] = {
        bounds.x - kSlack, bounds.y - kSlack, bounds.width + 2 * kSlack, bounds.height + 2 * kSlack};
    subtreeBoundsStale_ = true;
    e.clippedBefore = e.clipped;
    e.clipBefore = e.clip;
    e.listClips = e.list && e.list->clip;
    if (e.listClips) {
        Rect r = MapRect(e.toScreen, e.rect);
        e.clip = e.clipped ? Intersect(e.clip, r) : r;
        e.clipped = true;
    }
    return !SameBits(e.rect, oldRect) || !SameBits(e.toScreen, oldToScreen) || e.clipped != oldClipped ||
           (e.clipped && !SameBits(e.clip, oldClip));
}

// Group opacity and switches and the controls' looks, for every entry: wanted by drawing and by
// what reads the lists after a Rebuild. A touch test works out none of it (it reads the switches
// as they are); a touched control shows its own look at once (ProcessFrame).
void UiSystem::ApplyLooks() {
    for (Entry& e : entries_) {
        if (e.parent >= 0) {
            const Entry& parent = entries_[static_cast<size_t>(e.parent)];
            e.alpha = parent.alpha;
            e.blocks = parent.blocks;
            e.interactable = parent.interactable;
        } else {
            e.alpha = 1;
            e.blocks = e.interactable = true;
        }
        for (int i = 0; i < e.groupCount; ++i) {
            const CanvasGroup& g = *groups_[static_cast<size_t>(e.firstGroup + i)];
            e.alpha = g.ignoreParentGroups ? g.alpha : e.alpha * g.alpha;
            e.blocks = g.ignoreParentGroups ? g.blocksRaycasts : e.blocks && g.blocksRaycasts;
            e.interactable = g.ignoreParentGroups ? g.interactable : e.interactable && g.interactable;
        }
        for (int i = 0; i < e.selectableCount; ++i)
            selectables_[static_cast<size_t>(e.firstSelectable + i)]->UpdateLook(e.interactable);
    }
}

bool UiSystem::NodeClipped(const Node& n, Rect& clip) const {
    const Entry& e = entries_[static_cast<size_t>(n.entry)];
    clip = n.afterList ? e.clip : e.clipBefore;
    return n.afterList ? e.clipped : e.clippedBefore;
}

Vec2 UiSystem::PreferredTextSize(const Text& text) {
    TextStyle style;
    style.size = text.fontSize;
    style.bold = text.bold;
    RenderDevice* device = RenderContext::Of(*world_).device;
    return device ? device->MeasureText(text.text, style) : ApproximateTextSize(text.text, style);
}

namespace {

uint64_t HashText(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h ^ s.size();
}

// Lines up the active child boxes of a layout group and sizes the box to fit them when asked.
void ApplyGroup(const LayoutGroup& group, GameObject& object, RectTransform& box) {
    const Rect& pad = group.padding;  // left, bottom, right, top
    bool vertical = group.axis == LayoutAxis::Vertical;
    float at = vertical ? pad.height : pad.x;
    int placed = 0;
    for (Transform* t : object.transform().children()) {
        auto* child = t->gameObject().activeSelf() ? FirstComponent<RectTransform>(t->gameObject()) : nullptr;
        if (!child) continue;
        Vec3 s = t->localScale();
        float a = group.alignment;
        Vec2 corner = vertical ? Vec2{a, 1} : Vec2{0, a};
        child->SetAnchors(corner, corner);
        child->SetPivot(corner);
        if (vertical) {
            child->SetAnchoredPosition({Lerp(pad.x, -pad.width, a), -at});
            at += child->sizeDelta().y * s.y + group.spacing;
        } else {
            child->SetAnchoredPosition({at, Lerp(pad.y, -pad.height, a)});
            at += child->sizeDelta().x * s.x + group.spacing;
        }
        ++placed;
    }
    if (placed > 0) at -= group.spacing;
    if (group.fitContent) {
        Vec2 size = box.sizeDelta();
        (vertical ? size.y : size.x) = at + (vertical ? pad.y : pad.width);
        box.SetSizeDelta(size);
    }
}

}  // namespace

void UiSystem::ApplyLayoutStep(LayoutStep& step) {
    RectTransform* box = step.box ? step.box : FirstComponent<RectTransform>(*step.object);
    if (!box) return;
    if (Text* text = step.fitText) {
        const RenderDevice* device = RenderContext::Of(*world_).device;
        uint64_t hash = HashText(text->text);
        if (!step.measured || step.measuredHash != hash || step.measuredFontSize != text->fontSize ||
            step.measuredBold != text->bold || step.measuredWith != device) {
            step.measuredSize = PreferredTextSize(*text);
            step.measuredHash = hash;
            step.measuredFontSize = text->fontSize;
            step.measuredBold = text->bold;
            step.measuredWith = device;
            step.measured = true;
        }
        box->SetSizeDelta(step.measuredSize);
    }
    if (step.group && GroupMayMove(step)) ApplyGroup(*step.group, *step.object, *box);
}

// Whether a group's line-up can differ from the one it last made: its own settings changed, or a
// child (or its own box) was marked since. Its children come and go only with lists made again,
// which apply every group.
bool UiSystem::GroupMayMove(LayoutStep& step) const {
    const LayoutGroup& g = *step.group;
    bool same = step.groupApplied && !step.groupEveryPass && step.entry >= 0 && g.axis == step.appliedAxis &&
                g.spacing == step.appliedSpacing && g.padding == step.appliedPadding &&
                g.alignment == step.appliedAlignment && g.fitContent == step.appliedFit;
    if (same)
        for (int i : marked_) {
            const Entry& e = entries_[static_cast<size_t>(i)];
            if (i == step.entry || e.parent == step.entry) {
                same = false;
                break;
            }
        }
    if (same) return false;
    step.groupApplied = true;
    step.appliedAxis = g.axis;
    step.appliedSpacing = g.spacing;
    step.appliedPadding = g.padding;
    step.appliedAlignment = g.alignment;
    step.appliedFit = g.fitContent;
    return true;
}

void UiSystem::ApplyLayoutGroups(GameObject& object) {
    if (!object.activeSelf()) return;
    for (Transform* child : object.transform().children()) ApplyLayoutGroups(child->gameObject());
    auto* box = FirstComponent<RectTransform>(object);
    if (!box) return;
    if (auto* text = EnabledComponent<Text>(object); text && text->fitSize())
        box->SetSizeDelta(PreferredTextSize(*text));
    if (auto* group = EnabledComponent<LayoutGroup>(object)) ApplyGroup(*group, object, *box);
}

void UiSystem::RebuildLayoutImmediate(RectTransform& box) {
    ApplyLayoutGroups(box.gameObject());
    Rebuild();
}

// The groups' switches as they are now, from the entry up to the first group that ignores its
// parents: a touch test that reuses the frame's placements still sees a group switched since.
UiSystem::Switches UiSystem::LiveSwitches(int entry) const {
    return SwitchesFrom(entries_[static_cast<size_t>(entry)].groupUp);
}

UiSystem::Switches UiSystem::SwitchesFrom(int groupUp) const {
    Switches s;
    for (int i = groupUp; i >= 0;) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        i = e.parent >= 0 ? entries_[static_cast<size_t>(e.parent)].groupUp : -1;
        for (int k = e.groupCount; k-- > 0;) {
            const CanvasGroup& g = *groups_[static_cast<size_t>(e.firstGroup + k)];
            s.blocks = s.blocks && g.blocksRaycasts;
            s.interactable = s.interactable && g.interactable;
            if (g.ignoreParentGroups) return s;
        }
    }
    return s;
}

const UiSystem::Node* UiSystem::HitNode(Vec2 p) {
    // Placements made in this frame are reused: a press frame asks several times (the UI's own
    // touch handling, gun parts, the input's pointer-over-UI test) and lays out once.
    const Input& in = world_->input();
    Vec2 screen{static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
    if (listsDirty_ || !marked_.empty() || passFrame_ != world_->time().frameCount ||
        !(passScreen_ == screen))
        LayOut(screen);
    // The graphics whose placed box and clip hold the point, topmost first, found once for each
    // point and pass: a press frame asks at one point several times. Nodes lie in the order of
    // their entries, so a subtree the point is not in is stepped over.
    if (!(candidatesAt_ == p) || candidatesPass_ != pass_) {
        candidatesAt_ = p;
        candidatesPass_ = pass_;
        candidates_.clear();
        if (subtreeBoundsStale_) GatherSubtreeBounds();
        for (int i = 0, count = static_cast<int>(entries_.size()); i < count;) {
            const HitSpan& span = hitSpans_[static_cast<size_t>(i)];
            if (!subtreeBounds_[static_cast<size_t>(i)].Contains(p)) {
                i = span.end;
                continue;
            }
            const Entry& e = entries_[static_cast<size_t>(i)];
            if (span.nodeCount > 0 && entryBounds_[static_cast<size_t>(i)].Contains(p) &&
                Covers(e.toScreen, e.rect, p))
                for (int k = span.firstNode; k < span.firstNode + span.nodeCount; ++k) {
                    const Node& n = nodes_[static_cast<size_t>(k)];
                    Rect clip;
                    if (n.graphic && !(NodeClipped(n, clip) && !clip.Contains(p)))
                        candidates_.push_back({k, e.groupUp});
                }
            ++i;
        }
        std::reverse(candidates_.begin(), candidates_.end());  // topmost first
    }
    // Whether each catches the touch (its groups' switches, then its own) is read every time: the
    // groups' once for each run of candidates under the same groups. Screens and popups kept
    // active but hidden by a group are passed over without reading their graphics.
    int groupsOf = -2;
    bool blocks = true;
    for (const Candidate& c : candidates_) {
        if (c.groupUp != groupsOf) {
            groupsOf = c.groupUp;
            blocks = SwitchesFrom(c.groupUp).blocks;
        }
        const Node& n = nodes_[static_cast<size_t>(c.node)];
        if (blocks && n.graphic->raycastTarget) return &n;
    }
    return nullptr;
}

// Children come after their parent in the lists: walking back, each entry's subtree is complete
// when it is merged into its parent's.
void UiSystem::GatherSubtreeBounds() {
    subtreeBoundsStale_ = false;
    subtreeBounds_ = entryBounds_;
    auto empty = [](const Rect& r) { return !(r.width >= 0 && r.height >= 0); };  // NaN too
    for (size_t i = hitSpans_.size(); i-- > 0;) {
        int parent = hitSpans_[i].parent;
        const Rect& r = subtreeBounds_[i];
        if (parent < 0 || empty(r)) continue;
        Rect& up = subtreeBounds_[static_cast<size_t>(parent)];
        if (empty(up)) {
            up = r;
            continue;
        }
        float x0 = std::min(up.x, r.x), y0 = std::min(up.y, r.y);
        float x1 = std::max(up.x + up.width, r.x + r.width), y1 = std::max(up.y + up.height, r.y + r.height);
        up = {x0, y0, x1 - x0, y1 - y0};
    }
}

GameObject* UiSystem::HitTest(Vec2 p) {
    const Node* n = HitNode(p);
    return n ? &n->graphic->gameObject() : nullptr;
}

void UiSystem::ProcessFrame() {
    if (processedFrame_ == world_->time().frameCount) return;
    processedFrame_ = world_->time().frameCount;
    const Input& in = world_->input();
    Vec2 p = in.pointerPosition();
    if (in.pointerDown()) {
        pressed_.Reset();
        scroll_.Reset();
        dragging_ = false;
        downAt_ = p;
        if (const Node* n = HitNode(p)) {
            GameObject& hit = n->graphic->gameObject();
            Selectable* s = FindUp<Selectable>(hit);
            if (s && s->interactable && LiveSwitches(n->entry).interactable) {
                pressed_ = s;
                s->SetPressed(true);
            } else if (s) {
                // One that cannot be pressed shows why now, before the next drawing.
                auto at = std::find(selectables_.begin(), selectables_.end(), s);
                int entry = at == selectables_.end()
                                ? n->entry
                                : selectableEntries_[static_cast<size_t>(at - selectables_.begin())];
                s->UpdateLook(LiveSwitches(entry).interactable);
            }
            scroll_ = FindUp<ScrollList>(hit);
            scrollScale_ = entries_[static_cast<size_t>(n->entry)].canvasScale;
        }
    } else if (in.pointerHeld()) {
        if (ScrollList* list = scroll_.get()) {
            if (!dragging_ && (p - downAt_).Length() > kDragThreshold) {
                dragging_ = true;
                if (Selectable* s = pressed_.get()) s->SetPressed(false);
                pressed_.Reset();
                list->DragBy((p - downAt_) / scrollScale_);
            } else if (dragging_) {
                list->DragBy(in.pointerDelta() / scrollScale_);
            }
        }
    }
    if (in.pointerUp()) {
        if (Selectable* s = pressed_.get()) {
            s->SetPressed(false);
            const Node* n = HitNode(p);
            if (n && FindUp<Selectable>(n->graphic->gameObject()) == s && LiveSwitches(n->entry).interactable)
                s->Click();
        }
        pressed_.Reset();
        scroll_.Reset();
        dragging_ = false;
    }
}

void UiSystem::Draw(RenderDevice& device) {
    Rebuild({static_cast<float>(device.width()), static_cast<float>(device.height())});
    bool clipOn = false;
    Rect clip;
    for (const Node& n : nodes_) {
        const Entry& e = entries_[static_cast<size_t>(n.entry)];
        Rect nodeClip;
        bool clipped = NodeClipped(n, nodeClip);
        if (clipped != clipOn || (clipped && !(nodeClip == clip))) {
            if (clipped)
                device.SetClip(nodeClip);
            else
                device.ClearClip();
            clipOn = clipped;
            clip = nodeClip;
        }
        switch (n.kind) {
            case NodeKind::Particles: {
                ScreenMapping m = e.toScreen;
                Vec2 centre = m.Apply({0, 0});  // particles start at the box's pivot
                m.tx = centre.x, m.ty = centre.y;
                n.particles->Draw(device, m);
                break;
            }
            case NodeKind::Image:
                DrawImage(device, *static_cast<const Image*>(n.graphic), e);
                break;
            case NodeKind::Text:
                DrawText(device, *static_cast<const Text*>(n.graphic), e);
                break;
            case NodeKind::OtherGraphic:
                break;
        }
    }
    if (clipOn) device.ClearClip();
}

void UiSystem::DrawImage(RenderDevice& device, const Image& image, const Entry& n) {
    Color color = image.color * image.tint;
    color.a *= n.alpha;
    float fill = Clamp01(image.fillAmount);
    if (color.a <= 0.0f || (image.fillMethod != FillMethod::None && fill <= 0.0f)) return;
    const Sprite* sprite = image.activeSprite();
    TextureId texture = sprite ? device.LoadTexture(sprite->file) : 0;
    Rect r = n.rect;
    auto quad = [&](Rect q, float u0, float v0, float u1, float v1) {
        const Vec2 c[4] = {n.toScreen.Apply({q.x, q.y}), n.toScreen.Apply({q.x + q.width, q.y}),
                           n.toScreen.Apply({q.x + q.width, q.y + q.height}),
                           n.toScreen.Apply({q.x, q.y + q.height})};
        DrawQuad(device, texture, c, color, u0, v0, u1, v1);
    };
    if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.width > 0 &&
        r.height > 0) {
        float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    bool sliced = sprite && sprite->width > 0 && sprite->height > 0 &&
                  (image.sliceBorder.x > 0 || image.sliceBorder.y > 0);
    if (sliced && (image.fillMethod == FillMethod::None || image.fillMethod == FillMethod::Horizontal)) {
        Vec2 border = image.sliceBorder;
        if (image.fillMethod == FillMethod::Horizontal) {
            float w = std::max(std::min(r.width, 2 * border.x), r.width * fill);
            if (image.fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        }
        // Corners shrink together when the box is smaller than two of them, so ends stay round.
        float shrink = 1.0f;
        if (border.x > 0) shrink = std::min(shrink, r.width / (2 * border.x));
        if (border.y > 0) shrink = std::min(shrink, r.height / (2 * border.y));
        Vec2 b{border.x * shrink, border.y * shrink};
        const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.x, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.y, r.y + r.height};
        float bu = border.x / static_cast<float>(sprite->width),
              bv = border.y / static_cast<float>(sprite->height);
        const float us[4] = {0, bu, 1 - bu, 1};
        const float vs[4] = {1, 1 - bv, bv, 0};  // v runs down the picture, y up the screen
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1], us[i + 1],
                     vs[j]);
            }
        return;
    }
    switch (image.fillMethod) {
        case FillMethod::None:
            return quad(r, 0, 0, 1, 1);
        case FillMethod::Horizontal:
            if (image.fillOrigin == 1)
                return quad({r.x + r.width * (1 - fill), r.y, r.width * fill, r.height}, 1 - fill, 0, 1, 1);
            return quad({r.x, r.y, r.width * fill, r.height}, 0, 0, fill, 1);
        case FillMethod::Vertical:
            if (image.fillOrigin == 1)
                return quad({r.x, r.y + r.height * (1 - fill), r.width, r.height * fill}, 0, 0, 1, fill);
            return quad({r.x, r.y, r.width, r.height * fill}, 0, 1 - fill, 1, 1);
        case FillMethod::Radial360:
            break;
    }
    if (fill >= 1.0f) return quad(r, 0, 0, 1, 1);
    // A fan from the centre: the start ray, the box corners the sweep passes, the end ray.
    Vec2 half{r.width * 0.5f, r.height * 0.5f};
    Vec2 centre{r.x + half.x, r.y + half.y};
    constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    float dir = image.fillClockwise ? -1.0f : 1.0f;
    float sweep = fill * 2 * kPi;
    float corner = std::atan2(half.y, half.x);
    float sweeps[6];
    int count = 0;
    sweeps[count++] = 0;
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner}) {
        float s = std::fmod(dir * (a - start) + 4 * kPi, 2 * kPi);
        if (s > 0 && s < sweep) sweeps[count++] = s;
    }
    for (int i = 2; i < count; ++i)  // at most four corners: sort them in place
        for (int j = i; j > 1 && sweeps[j - 1] > sweeps[j]; --j) std::swap(sweeps[j - 1], sweeps[j]);
    sweeps[count++] = sweep;
    fan_.clear();
    fanIndices_.clear();
    auto vertex = [&](Vec2 local) {
        Vec2 uv{(local.x - r.x) / r.width, 1 - (local.y - r.y) / r.height};
        fan_.push_back({n.toScreen.Apply(local), color, uv});
    };
    vertex(centre);
    for (int i = 0; i < count; ++i) vertex(RayToBox(centre, half, start + dir * sweeps[i]));
    for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i)
        for (int k : {0, i, i + 1}) fanIndices_.push_back(k);
    device.DrawTriangles(texture, fan_.data(), static_cast<int>(fan_.size()), fanIndices_.data(),
                         static_cast<int>(fanIndices_.size()));
}

void UiSystem::CollectVisible(std::vector<VisibleGraphic>& out) {
    out.clear();
    RenderDevice* device = RenderContext::Of(*world_).device;
    for (const Node& node : nodes_) {
        const Entry& n = entries_[static_cast<size_t>(node.entry)];
        if (!node.graphic || n.alpha <= 0.01f || node.graphic->color.a <= 0.01f) continue;
        VisibleGraphic v;
        v.graphic = node.graphic;
        v.screen = MapRect(n.toScreen, n.rect);
        v.clipped = NodeClipped(node, v.clip);
        if (node.kind == NodeKind::Text) {
            auto* text = static_cast<const Text*>(node.graphic);
            if (text->text.empty() || CollapsedMapping(n.toScreen)) continue;
            v.isText = true;
            TextStyle style;
            style.size = std::max(1, static_cast<int>(std::lround(text->fontSize * n.toScreen.MeanScale())));
            style.bold = text->bold;
            style.wrapWidth = text->wrap ? std::max(1, static_cast<int>(v.screen.width)) : 0;
            Vec2 size =
                device ? device->MeasureText(text->text, style) : ApproximateTextSize(text->text, style);
            HorizontalAlign ha = text->horizontalAlign();
            VerticalAlign va = text->verticalAlign();
            Rect box = v.screen;
            float x = ha == HorizontalAlign::Left     ? box.x
                      : ha == HorizontalAlign::Center ? box.x + (box.width - size.x) * 0.5f
                                                      : box.x + box.width - size.x;
            float y = va == VerticalAlign::Top      ? box.y + box.height - size.y
                      : va == VerticalAlign::Middle ? box.y + (box.height - size.y) * 0.5f
                                                    : box.y;
            v.screen = {x, y, size.x, size.y};
        } else {
            Selectable* s = FirstComponent<Selectable>(node.graphic->gameObject());
            v.interactive = s && s->enabled() && n.interactable && n.blocks;
        }
        out.push_back(v);
    }
}

void UiSystem::DrawText(RenderDevice& device, const Text& text, const Entry& n) {
    if (text.text.empty()) return;
    Color color = text.color * text.tint;
    color.a *= n.alpha;
    if (color.a <= 0.0f) return;
    if (CollapsedMapping(n.toScreen)) return;
    Rect box = MapRect(n.toScreen, n.rect);
    TextStyle style;
    style.size = std::max(1, static_cast<int>(std::lround(text.fontSize * n.toScreen.MeanScale())));
    style.bold = text.bold;
    style.align = text.horizontalAlign();
    float boxWidth = Turned(n.toScreen) ? n.rect.width * std::hypot(n.toScreen.a, n.toScreen.c) : box.width;
    style.wrapWidth = text.wrap ? std::max(1, static_cast<int>(boxWidth)) : 0;
    TextTexture t = device.Text(text.text, style);
    if (!t.texture) return;
    float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    float x = style.align == HorizontalAlign::Left     ? box.x
              : style.align == HorizontalAlign::Center ? box.x + (box.width - w) * 0.5f
                                                       : box.x + box.width - w;
    VerticalAlign va = text.verticalAlign();
    float y = va == VerticalAlign::Top      ? box.y + box.height - h
              : va == VerticalAlign::Middle ? box.y + (box.height - h) * 0.5f
                                            : box.y;
    if (Turned(n.toScreen)) {
        // Placed in the box's own space, then turned with it.
        const ScreenMapping& m = n.toScreen;
        float sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
        const Rect& r = n.rect;
        float lw = w / sx, lh = h / sy;
        float lx = style.align == HorizontalAlign::Left     ? r.x
                   : style.align == HorizontalAlign::Center ? r.x + (r.width - lw) * 0.5f
                                                            : r.x + r.width - lw;
        float ly = va == VerticalAlign::Top      ? r.y + r.height - lh
                   : va == VerticalAlign::Middle ? r.y + (r.height - lh) * 0.5f
                                                 : r.y;
        const Vec2 c[4] = {m.Apply({lx, ly}), m.Apply({lx + lw, ly}), m.Apply({lx + lw, ly + lh}),
                           m.Apply({lx, ly + lh})};
        DrawQuad(device, t.texture, c, color);
        return;
    }
    x = std::round(x), y = std::round(y);  // whole pixels keep glyphs sharp
    const Vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawQuad(device, t.texture, c, color);
}

}  // namespace brasslyn
