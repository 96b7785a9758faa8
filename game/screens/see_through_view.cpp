/*
 * Draws outlines, labels and leader lines over the gun in use, from a list the gun fills in afresh
 * on each late update while the view is on. Refresh reads that list, maps the gun's sprites from
 * world to screen to the view's own space, builds the outlines, lets SeeThroughLayout place the
 * labels, then joins the two with lines. The pieces are a fixed pool made by Build and switched on
 * and off, never created per frame. The on/off choice lives in the preferences: SetOn writes it,
 * OnEnable and the state dump read it.
 */
#include "game/screens/see_through_view.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/int_text.h"
#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/persist/storage.h"
#include "engine/render/recording_render_device.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scenario/state_dump.h"
#include "engine/ui/ui_handlers.h"
#include "game/handgun/gun_controller.h"
#include "game/machinegun/gun_controller_machine.h"
#include "game/screens/screen_calls.h"
#include "game/startup/game_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(SeeThroughView)
BRASSLYN_UI_HANDLER(SeeThroughView, OnBtnSeeThroughClick)

namespace {

// The look: a cool blue that no part of a gun or the brass controls carries.
constexpr Color kInk{0.37f, 0.83f, 1.0f, 0.95f};
constexpr Color kPlate{0.11f, 0.13f, 0.16f, 0.92f};
constexpr Color kWriting{0.96f, 0.96f, 0.96f, 1.0f};
constexpr float kOutlineSlice = 16;  // ui/ingame/outline: 48 px, its corners 16 px
constexpr float kLabelSlice = 48;    // ui/ingame/bar: its round ends
constexpr float kOutlinePad = 6;     // the outline stands off its part by this much
constexpr float kLineWidth = 3;
// Also the shortest leader line: Refresh leaves out the line and dot when the label's edge is 14
// or less from its target.
constexpr float kDotSize = 14;
// Added on both sides of the measured text, so writing 100 wide gets a plate 132 wide.
constexpr float kLabelPadX = 16, kLabelPadY = 8;

// Each piece is laid out from the free area's lower-left corner.
RectTransform* AddBox(GameObject& object) {
    // With both anchors at that corner, an anchored position is simply a point in the view's space
    // minus the corner of its rect. Refresh depends on this for each position it sets.
    RectTransform* box = object.AddComponent<RectTransform>();
    box->SetAnchors({0, 0}, {0, 0});
    return box;
}

void SetTurn(Transform& t, float degrees) {
    // The remainder makes equal turns compare equal whatever range they are given in: a stored 359
    // against a wanted -1 differs by 360, which comes out as 0. The transform is written only when
    // the turn really changed.
    float off = std::remainder(t.localRotation().AngleZ() - degrees, 360.0f);
    if (std::fabs(off) > 1e-3f) t.SetLocalEulerAngles({0, 0, degrees});
}

void SetScale(Transform& t, float scale) {
    if (std::fabs(t.localScale().x - scale) > 1e-4f) t.SetLocalScale({scale, scale, 1});
}

// Screen to the view's own space (pivot at the origin, reference pixels).
struct ToLocal {
    // Screen x is a*x + b*y + tx and screen y is c*x + d*y + ty; the call below inverts that. With
    // a = d = 2, b = c = 0 and tx = 100, det is 4 and screen x 140 gives 2 * 40 / 4 = 20.
    ScreenMapping m;
    float det = 0;
    // Must hold before the call operator is used, since that divides by det. The default det of 0
    // makes a view without a RectTransform count as invalid too.
    bool valid() const { return std::fabs(det) > 1e-12f; }
    Vec2 operator()(Vec2 p) const {
        float x = p.x - m.tx, y = p.y - m.ty;
        return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det};
    }
};

// Camera and screen, to map sprites as the world renderer draws them.
struct WorldToScreen {
    Vec2 cameraAt;
    float ppu = 1;
    Vec2 screen;
    ScreenMapping Of(const Transform& t) const {
        return ScreenMapping::FromWorld(t.LocalToWorld(), cameraAt, ppu, screen);
    }
};

// Bounds of points seen along a direction (u) and across it (v).
struct Extent {
    // u and v must be unit vectors at right angles, or centre() does not lead back to the original
    // space. With the defaults, s is plain x and t is plain y, which Refresh uses for the gun's
    // bounds and the controls.
    Vec2 u{1, 0}, v{0, 1};
    // Starts inside out, so the first point added sets all four bounds. Until then empty() is true
    // and size() is hugely negative, so test empty() first.
    float s0 = 1e30f, s1 = -1e30f, t0 = 1e30f, t1 = -1e30f;
    void Add(Vec2 p) {
        float s = p.x * u.x + p.y * u.y, t = p.x * v.x + p.y * v.y;
        s0 = std::min(s0, s), s1 = std::max(s1, s);
        t0 = std::min(t0, t), t1 = std::max(t1, t);
    }
    bool empty() const { return s0 > s1; }
    Vec2 centre() const {
        // The middle is found along u and v, then turned back. With u = (0, 1) and v = (-1, 0),
        // the point (3, 4) has s = 4 and t = -3, and comes back as (3, 4).
        float s = (s0 + s1) * 0.5f, t = (t0 + t1) * 0.5f;
        return {u.x * s + v.x * t, u.y * s + v.y * t};
    }
    Vec2 size() const { return {s1 - s0, t1 - t0}; }
};

// The class registry's answer instead of dynamic_cast: this runs for every part of the gun each frame.
const SpriteRenderer* DrawnSprite(const Component* c) {
    // This test is what makes the static_cast below valid. A renderer that is disabled, has no
    // sprite or is fully transparent counts as not drawn, so it neither stretches an outline nor
    // stops the search in DrawnHolder.
    if (!c->Class().IsA(SpriteRenderer::StaticClass())) return nullptr;
    auto* r = static_cast<const SpriteRenderer*>(c);
    return r->enabled() && r->sprite && r->FinalColor().a > 0.0f ? r : nullptr;
}

// Every drawn sprite at or below object, its corners in the view's space.
void AddSprites(const GameObject& object, const WorldToScreen& world, const ToLocal& local, Extent& out) {
    // An inactive object cuts off its whole subtree. Only the object and what lies below it are
    // tested, not its parents.
    if (!object.activeSelf()) return;
    for (auto& c : object.components()) {
        const SpriteRenderer* r = DrawnSprite(c.get());
        if (!r) continue;
        const Sprite& s = *r->sprite;
        Vec2 size = s.worldSize();
        // Corners are measured from the pivot: a sprite 2 by 1 with its pivot at (0.5, 0.5) runs
        // from (-1, -0.5) to (1, 0.5). All four corners are mapped, because under a turn two
        // opposite ones would not give the full bounds.
        float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
        ScreenMapping m = world.Of(object.transform());
        for (Vec2 corner :
             {Vec2{x0, y0}, Vec2{x0 + size.x, y0}, Vec2{x0, y0 + size.y}, Vec2{x0 + size.x, y0 + size.y}})
            out.Add(local(m.Apply(corner)));
    }
    for (const Transform* child : object.transform().children())
        AddSprites(child->gameObject(), world, local, out);
}

// Follows the same rules as AddSprites but stops at the first hit. An object that passes here
// therefore gives AddSprites at least one sprite to measure.
bool DrawsSomething(const GameObject& object) {
    if (!object.activeSelf()) return false;
    for (auto& c : object.components())
        if (DrawnSprite(c.get())) return true;
    for (const Transform* child : object.transform().children())
        if (DrawsSomething(child->gameObject())) return true;
    return false;
}

// The part itself when something of it is drawn, else the nearest holder of it inside the gun that is.
const GameObject* DrawnHolder(const GameObject& part, const GameObject& gun) {
    // Stops short of the gun itself, so a hidden part never leads to an outline around the whole
    // gun. If no holder draws anything, the part comes back unchanged and Refresh falls back to
    // its origin.
    for (const GameObject* at = &part; at && at != &gun;
         at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr)
        if (DrawsSomething(*at)) return at;
    return &part;
}

}  // namespace

void SeeThroughView::Awake() {
    Build();
}

void SeeThroughView::Build() {
    // Awake and OnEnable both call this, and the flag lets only the first call create the pieces.
    if (built_) return;
    built_ = true;
    World& w = world();
    // One parent for all pieces, so ShowPieces can switch the whole view with a single call. It is
    // stretched over the view's box, which gives the pieces the same lower-left corner as the
    // view.
    pieces_ = w.CreateGameObject("Pieces", &transform());
    RectTransform* all = pieces_->AddComponent<RectTransform>();
    all->SetAnchorMin({0, 0});
    all->SetAnchorMax({1, 1});
    all->SetSizeDelta({0, 0});
    // Drawn bottom to top: the outlines, the leader lines and their dots, the labels.
    for (int i = 0; i < kCapacity; ++i) {
        Outline& o = outlines_[static_cast<size_t>(i)];
        o.object = w.CreateGameObject("Outline", &pieces_->transform());
        o.box = AddBox(*o.object);
        auto* img = o.object->AddComponent<Image>();
        img->sprite = spriteOutline;
        img->sliceBorder = {kOutlineSlice, kOutlineSlice};
        img->color = kInk;
        // None of the images here takes raycasts, so the view does not catch taps meant for the
        // controls beneath it.
        img->raycastTarget = false;
        o.object->SetActive(false);
    }
    for (int i = 0; i < kCapacity; ++i) {
        Label& l = labels_[static_cast<size_t>(i)];
        l.line = w.CreateGameObject("Line", &pieces_->transform());
        l.lineBox = AddBox(*l.line);
        // The pivot is the middle of the left end, so Refresh can put the line at the label's
        // edge, give it its length and turn it about that point towards the part.
        l.lineBox->SetPivot({0, 0.5f});
        auto* line = l.line->AddComponent<Image>();
        line->color = kInk;
        line->raycastTarget = false;
        l.line->SetActive(false);
        l.dot = w.CreateGameObject("Dot", &pieces_->transform());
        l.dotBox = AddBox(*l.dot);
        l.dotBox->SetSizeDelta({kDotSize, kDotSize});
        auto* dot = l.dot->AddComponent<Image>();
        dot->sprite = spriteDot;
        dot->color = kInk;
        dot->raycastTarget = false;
        l.dot->SetActive(false);
        // Reserved up front, as is the text component's string further down, so that usual label
        // texts need no new allocation when they change.
        l.text.reserve(48);
    }
    for (int i = 0; i < kCapacity; ++i) {
        Label& l = labels_[static_cast<size_t>(i)];
        l.plate = w.CreateGameObject("Label", &pieces_->transform());
        l.plateBox = AddBox(*l.plate);
        auto* plate = l.plate->AddComponent<Image>();
        plate->sprite = spriteLabel;
        plate->sliceBorder = {kLabelSlice, kLabelSlice};
        plate->color = kPlate;
        plate->raycastTarget = false;
        GameObject* writing = w.CreateGameObject("Text", &l.plate->transform());
        RectTransform* box = writing->AddComponent<RectTransform>();
        box->SetAnchorMin({0, 0});
        box->SetAnchorMax({1, 1});
        box->SetSizeDelta({0, 0});
        l.textComponent = writing->AddComponent<Text>();
        l.textComponent->fontSize = fontSize;
        l.textComponent->color = kWriting;
        l.textComponent->text.reserve(48);
        l.plate->SetActive(false);
    }
}

void SeeThroughView::OnEnable() {
    Build();
    // Read again on each enable, so a view picks up a choice made through another one while it was
    // disabled.
    on_ = Storage::Of(world()).prefs().GetInt(kPrefKey, 0) != 0;
    if (Image* img = imgButton.get()) img->sprite = on_ ? spriteOn : spriteOff;
    ShowPieces(false);  // drawn from the first late update that finds a gun
}

void SeeThroughView::OnDisable() {
    ShowPieces(false);
}

void SeeThroughView::OnBtnSeeThroughClick() {
    SetOn(!on_);
    PlayClickSound(world());
}

void SeeThroughView::SetOn(bool on) {
    // The order of the steps matters little, but all are needed: the preference carries the choice
    // to other views and later runs, and the button's sprite has to follow on_.
    on_ = on;
    Storage::Of(world()).prefs().SetInt(kPrefKey, on ? 1 : 0);
    world().trace().Emit("see_through", [on](auto& j) { j["on"] = on; });
    if (Image* img = imgButton.get()) img->sprite = on ? spriteOn : spriteOff;
    // Hidden here because a late update with the view off only pauses itself and hides nothing.
    // Switching on shows nothing yet; it resumes the updates that LateUpdate paused, and the next
    // one draws.
    if (!on) ShowPieces(false);
    if (on) ResumeFrameUpdates();
}

void SeeThroughView::ShowPieces(bool shown) {
    if (pieces_) pieces_->SetActive(shown);
    // Keeps shownCount() in step with the screen, so the state dump lists no labels left over from
    // before the view was hidden.
    if (!shown) shown_ = 0;
}

void SeeThroughView::LateUpdate() {
    if (!on_) {
        PauseFrameUpdates();  // until it is switched on (or enabled again)
        return;
    }
    Refresh();
}

// Fills out from the gun in use and sets gunRoot to its object. The machine gun is asked only when
// the handgun is absent or inactive. Returns false without a game manager, a player or an active
// gun, and also when the gun has nothing to tell, in which case gunRoot may still be set.
bool SeeThroughView::ReadGun(SeeThroughList& out, const GameObject*& gunRoot) {
    out.Clear();
    gunRoot = nullptr;
    GameManager* game = GameManager::Instance(world());
    Player* player = game ? game->player.get() : nullptr;
    if (!player) return false;
    if (const GunController* gun = player->gunControler.get(); gun && gun->gameObject().activeInHierarchy()) {
        gun->Explain(out);
        gunRoot = &gun->gameObject();
    } else if (const GunControllerMachine* machine = player->gunControllerMachine.get();
               machine && machine->gameObject().activeInHierarchy()) {
        machine->Explain(out);
        gunRoot = &machine->gameObject();
    }
    return gunRoot != nullptr && out.size() > 0;
}

void SeeThroughView::UpdateText(Label& l, const SeeThroughPart& part) {
    // The label and state are compared as pointers, not by content. Equal text at another address
    // only costs a rebuild, but text rewritten in place at the same address would not be noticed,
    // so the gun should hand out constant strings.
    if (l.label != part.label || l.state != part.state || l.rounds != part.rounds) {
        l.label = part.label;
        l.state = part.state;
        l.rounds = part.rounds;
        l.text.assign(part.label);
        l.text += ": ";
        l.text += part.state;
        // A negative count means there are no rounds to tell and leaves the text at label and
        // state. Zero is written out: 0 gives ", 0 rounds", 1 gives ", 1 round".
        if (part.rounds >= 0) {
            l.text += ", ";
            AppendInt(l.text, part.rounds);
            l.text += part.rounds == 1 ? " round" : " rounds";
        }
        l.textComponent->text = l.text;
        // Forces a new measurement below, since the stored size belongs to the old text.
        l.measuredWith = nullptr;
    }
    RenderDevice* device = RenderContext::Of(world()).device;
    // Without a device the view's own address stands for the approximate measurement, because null
    // already means not measured. When a device appears or is replaced, the pointer differs and
    // the text is measured again.
    const void* measurer = device ? static_cast<const void*>(device) : static_cast<const void*>(this);
    if (l.measuredWith != measurer) {
        TextStyle style;
        style.size = fontSize;
        Vec2 m = device ? device->MeasureText(l.text, style) : ApproximateTextSize(l.text, style);
        // The height never falls below 1.2 times the font size, which keeps plates of short or
        // flat text alike. At font size 26 that is 31.2, and 47.2 with the padding.
        l.size = {m.x + 2 * kLabelPadX, std::max(m.y, fontSize * 1.2f) + 2 * kLabelPadY};
        l.measuredWith = measurer;
    }
}

void SeeThroughView::Refresh() {
    const GameObject* gunRoot = nullptr;
    RectTransform* area = GetComponent<RectTransform>();
    Camera* camera = Camera::main(world());
    ToLocal local;
    if (area) {
        local.m = area->localToScreen();
        // The determinant of the view's own mapping, needed to go from screen pixels back to its
        // space. It is zero when the view is scaled to nothing, and the check below then hides the
        // pieces.
        local.det = local.m.a * local.m.d - local.m.b * local.m.c;
    }
    const Rect box = area ? area->rect() : Rect{};
    // ReadGun comes first so that list_ is refreshed before anything uses it. An empty box has no
    // room for labels, so it hides the view just as a missing gun or camera does.
    if (!ReadGun(list_, gunRoot) || !camera || !local.valid() || box.width <= 0 || box.height <= 0) {
        ShowPieces(false);
        return;
    }
    ShowPieces(true);
    const Input& in = world().input();
    WorldToScreen toScreen;
    toScreen.screen = {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
    toScreen.cameraAt = camera->transform().position().xy();
    // Pixels per world unit: a screen 1080 high with a half height of 5 gives 1080 / 10 = 108.
    toScreen.ppu = toScreen.screen.y / (2.0f * camera->EffectiveHalfHeight());
    // If the rect starts at x = -400, a point at x = -300 becomes an anchored position of 100.
    const Vec2 corner{box.x, box.y};  // the pieces' anchors

    // The outlines: one a part, shared by the labels that name the same part.
    int outlines = 0;
    const int count = list_.size();
    // The list and the label, outline and placement arrays share one capacity, so i fits them all.
    // Each part adds at most one outline, so the outline index stays in range as well.
    for (int i = 0; i < count; ++i) {
        const SeeThroughPart& part = list_[i];
        Label& l = labels_[static_cast<size_t>(i)];
        UpdateText(l, part);
        l.part = const_cast<GameObject*>(part.where);
        // Stays -1 for an entry that names no object. Such a label is still placed, with the
        // middle of the box as its anchor, but gets no outline and no line.
        l.outline = -1;
        if (!part.where) continue;
        // A part drawn by nothing of its own (a round inside a shut barrel) is shown by what holds it.
        const GameObject* shown = DrawnHolder(*part.where, *gunRoot);
        // Compares the holder that is drawn, not the part named. Two rounds hidden in the same
        // barrel both resolve to the barrel and share its outline, which is measured only once.
        for (int k = 0; k < outlines; ++k)
            if (outlines_[static_cast<size_t>(k)].part == shown) l.outline = k;
        if (l.outline >= 0) continue;
        Outline& o = outlines_[static_cast<size_t>(outlines)];
        o.part = shown;
        l.outline = outlines++;
        // Along the part's own length, so a turned hammer or lever gets a turned frame.
        ScreenMapping m = toScreen.Of(shown->transform());
        // (a, c) is where the part's own x axis points on the screen, so this is its turn in
        // radians. It is used unchanged in the view's space, which relies on the view not being
        // turned itself.
        float angle = std::atan2(m.c, m.a);
        Extent e;
        e.u = {std::cos(angle), std::sin(angle)};
        e.v = {-e.u.y, e.u.x};
        AddSprites(*shown, toScreen, local, e);
        // With nothing drawn, the mapped origin of the part serves as the point to aim at.
        o.anchor = e.empty() ? local(m.Apply({0, 0})) : e.centre();
        // Off the screen (waiting out of sight): named, not pointed at.
        o.pointed = box.Contains(o.anchor);
        // The anchor is pulled to the nearest edge so that the layout still gets a point inside
        // the box. The pointed flag stays false, which suppresses the leader line later.
        if (!o.pointed)
            o.anchor = {std::clamp(o.anchor.x, box.x, box.x + box.width),
                        std::clamp(o.anchor.y, box.y, box.y + box.height)};
        // Nothing drawn (a round inside a shut barrel): pointed at where it is, not outlined.
        if (e.empty() || !o.pointed) {
            o.object->SetActive(false);
            continue;
        }
        // The pad goes on both sides: a part measuring 100 by 20 gets a frame of 112 by 32.
        Vec2 size = e.size() + Vec2{2 * kOutlinePad, 2 * kOutlinePad};
        o.box->SetAnchoredPosition(o.anchor - corner);
        o.box->SetSizeDelta(size);
        SetTurn(o.object->transform(), angle / kDegToRad);
        o.object->SetActive(true);
    }
    for (int i = 0; i < count; ++i) {
        Label& l = labels_[static_cast<size_t>(i)];
        SeeThroughLabel& p = placed_[static_cast<size_t>(i)];
        // Runs after the first loop because an outline's active flag must be settled for this
        // frame before it is read. A label that is only pointed at has an outline entry but
        // reports outlined as false.
        l.outlined = l.outline >= 0 && outlines_[static_cast<size_t>(l.outline)].object->activeSelf();
        p.anchor = l.outline >= 0 ? outlines_[static_cast<size_t>(l.outline)].anchor : box.Center();
        p.size = l.size;
    }

    // The gun's bounds, and the controls to keep clear of, in the view's space.
    Extent gun;
    AddSprites(*gunRoot, toScreen, local, gun);
    // A gun with no drawn sprite becomes an empty rect in the middle of the box, because the
    // inside-out bounds of an empty Extent must not reach the layout.
    Rect gunRect = gun.empty() ? Rect{box.Center().x, box.Center().y, 0, 0}
                               : Rect{gun.s0, gun.t0, gun.s1 - gun.s0, gun.t1 - gun.t0};
    int kept = 0;
    for (const Ref<RectTransform>& ref : keepOut) {
        const RectTransform* k = ref.get();
        // Hidden controls take up no space. Once the fixed array is full, further controls in the
        // list are ignored.
        if (!k || !k->gameObject().activeInHierarchy() || kept >= static_cast<int>(keepOutRects_.size()))
            continue;
        Rect s = k->screenRect();
        // Going through Extent puts the bounds in order even if the mapping flips an axis, so
        // width and height never come out negative.
        Extent e;
        e.Add(local({s.x, s.y}));
        e.Add(local({s.x + s.width, s.y + s.height}));
        keepOutRects_[static_cast<size_t>(kept++)] = {e.s0, e.t0, e.s1 - e.s0, e.t1 - e.t0};
    }
    // Needs each anchor and size set by the loop above. The centre, scale and side read below are
    // taken from its result.
    SeeThroughLayout::Place(box, gunRect,
                            std::span<const Rect>(keepOutRects_.data(), static_cast<size_t>(kept)),
                            std::span<SeeThroughLabel>(placed_.data(), static_cast<size_t>(count)));

    // The labels and their leader lines.
    for (int i = 0; i < count; ++i) {
        Label& l = labels_[static_cast<size_t>(i)];
        const SeeThroughLabel& p = placed_[static_cast<size_t>(i)];
        l.plateBox->SetSizeDelta(l.size);
        l.plateBox->SetAnchoredPosition(p.centre - corner);
        SetScale(l.plate->transform(), p.scale);
        l.plate->SetActive(true);
        // The plate is drawn scaled, so its half size must be scaled too: 200 by 48 at scale 0.5
        // gives 50 by 12. The switch then moves the line's start from the centre to the edge that
        // faces the gun, for example the right edge of a label on the left.
        Vec2 half = l.size * (p.scale * 0.5f);
        Vec2 from = p.centre;
        switch (p.side) {
            case SeeThroughLabel::Side::Left:
                from.x += half.x;
                break;
            case SeeThroughLabel::Side::Right:
                from.x -= half.x;
                break;
            case SeeThroughLabel::Side::Above:
                from.y -= half.y;
                break;
            case SeeThroughLabel::Side::Below:
                from.y += half.y;
                break;
        }
        Vec2 to = p.anchor;
        Vec2 d = to - from;
        float length = d.Length();
        bool joined =
            l.outline >= 0 && outlines_[static_cast<size_t>(l.outline)].pointed && length > kDotSize;
        if (joined) {
            l.lineBox->SetAnchoredPosition(from - corner);
            l.lineBox->SetSizeDelta(Vec2{length, kLineWidth});
            SetTurn(l.line->transform(), std::atan2(d.y, d.x) / kDegToRad);
            l.dotBox->SetAnchoredPosition(to - corner);
        }
        // Set on each pass for both, so a line from an earlier frame goes away as soon as its part
        // leaves the box or its label comes too close.
        l.line->SetActive(joined);
        l.dot->SetActive(joined);
    }
    // Switches off pieces left from a frame with more entries. After seven labels, a frame with
    // five hides the sixth and seventh.
    HideFrom(count, outlines);
    shown_ = count;
    outlinesShown_ = outlines;
}

void SeeThroughView::HideFrom(int label, int outline) {
    for (int i = label; i < kCapacity; ++i) {
        Label& l = labels_[static_cast<size_t>(i)];
        l.plate->SetActive(false);
        l.line->SetActive(false);
        l.dot->SetActive(false);
        // Drops the reference so that an unused slot does not keep naming a part it no longer
        // shows.
        l.part.Reset();
    }
    for (int i = outline; i < kCapacity; ++i) outlines_[static_cast<size_t>(i)].object->SetActive(false);
}

Rect SeeThroughView::LabelScreenRect(int i) const {
    return labels_[static_cast<size_t>(i)].plateBox->screenRect();
}

Rect SeeThroughView::OutlineScreenRect(int i) const {
    const Label& l = labels_[static_cast<size_t>(i)];
    // Gives an empty rect for a label that is only pointed at or names no part. The index itself
    // is not checked and must lie within the capacity.
    if (!l.outlined || l.outline < 0) return {};
    return outlines_[static_cast<size_t>(l.outline)].box->screenRect();
}

namespace {
// --state-out: whether the view is on, and what it shows on the screen in use.
const bool kRegistered = [] {
    Participants().state.push_back([](World& world, nlohmann::ordered_json& state) {
        nlohmann::ordered_json view;
        // Taken from the preference, not from a live view, so it is reported even when no such
        // view is found.
        view["on"] = Storage::Of(world).prefs().GetInt(SeeThroughView::kPrefKey, 0) != 0;
        nlohmann::ordered_json labels = nlohmann::ordered_json::array();
        if (const SeeThroughView* live = world.FindObjectOfType<SeeThroughView>())
            for (int i = 0; i < live->shownCount(); ++i) {
                // The reference can be empty, either because the entry named no object or because
                // the gun has gone since the last refresh. The part is then written as an empty
                // string.
                const GameObject* part = live->LabelPart(i);
                labels.push_back({{"text", live->LabelText(i)},
                                  {"part", part ? part->name : std::string()},
                                  {"outlined", live->LabelOutlined(i)}});
            }
        view["labels"] = labels;
        state["seeThrough"] = view;
    });
    return true;
}();
}  // namespace

}  // namespace brasslyn
