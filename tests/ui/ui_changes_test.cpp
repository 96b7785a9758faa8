// The UI keeps its lists and placements between passes. Every kind of change made after a frame
// must show in the next touch and the next drawing, or a stale layout would be touched and drawn.
#include <functional>
#include <optional>

#include "engine/core/reflect_json.h"
#include "engine/motion/tween.h"
#include "engine/render/recording_render_device.h"
#include "engine/render/render_context.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_tween.h"
#include "tests/ui/ui_fixture.h"

namespace brasslyn::test {
namespace {

// Remembers the screen bounds of every draw, by the colour it was drawn in.
class CapturingDevice : public RecordingRenderDevice {
  public:
    // The size matches the screen the expected coordinates are worked out for, whose centre is
    // (960, 540).
    CapturingDevice() : RecordingRenderDevice(1920, 1080) {}
    void DrawTriangles(TextureId texture, const Vertex* v, int count, const int* indices,
                       int indexCount) override {
        RecordingRenderDevice::DrawTriangles(texture, v, count, indices, indexCount);
        // The bounds start from the first vertex, so an empty draw has to leave before v[0] is
        // read.
        if (count == 0) return;
        // The result is the upright box around all vertices, so a turned shape reports its outer
        // extent: a 100x100 square turned by 45 degrees measures 141.42 each way.
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        }
        // Only the first vertex's colour is kept. A marker can be told apart only while its draw
        // call starts with a vertex in its own colour.
        draws.push_back({v[0].color, {x0, y0, x1 - x0, y1 - y0}});
    }
    struct Draw {
        Color color;
        Rect bounds;
    };
    std::vector<Draw> draws;
};

// Drawn() finds the marker by exact comparison with this colour, so no other graphic in these
// tests may use it.
const Color kMarked{1, 0, 0, 1};

// Public, so that the table's changes can reach the fixture's boxes.
class UiChanges : public UiFixture {
  public:
    using UiFixture::world;

    // A panel at the centre holding a red marker on its left and a plain box on its right; a
    // second box above, empty, to move the marker into; a second canvas for sorting.
    void SetUp() override {
        // On the 1920x1080 screen the panel spans x 560 to 1360 and y 340 to 740, the marker's
        // centre is at (760, 540), the right box's at (1160, 540) and the shelf's at (960, 940).
        // The expected places in the tests below all follow from these. The panel and the shelf
        // have no image, so they never catch a touch themselves.
        UiFixture::SetUp();
        panel = Box("Panel", {0, 0}, {800, 400});
        marker = Box("Marker", {-200, 0}, {100, 100}, &panel->gameObject());
        markerImage = marker->gameObject().AddComponent<Image>();
        markerImage->color = kMarked;
        right = Box("Right", {200, 0}, {100, 100}, &panel->gameObject());
        right->gameObject().AddComponent<Image>();
        shelf = Box("Shelf", {0, 400}, {300, 100});
        // Laid out, touched and drawn once: the lists are made and up to date.
        world->StepFixed();
        // Without this pass the first look after a change would build everything from scratch, and
        // a change that failed to mark its box would go unnoticed.
        Settle();
    }
    // Runs one touch query and one drawing and throws both results away. Only the side effect
    // counts: lists and placements are current afterwards.
    void Settle() {
        UiSystem::Of(*world).HitTest({0, 0});
        Drawn();
    }
    // An empty string stands for a touch that reaches nothing, so expectations can be compared as
    // plain names.
    std::string HitName(Vec2 p) {
        GameObject* hit = UiSystem::Of(*world).HitTest(p);
        return hit ? hit->name : "";
    }
    // Where the marker is drawn, if it is.
    std::optional<Rect> Drawn() {
        // Draws from earlier passes must go first, or a marker that is no longer drawn would still
        // be found.
        device.draws.clear();
        UiSystem::Of(*world).Draw(device);
        for (const auto& d : device.draws)
            if (d.color == kMarked) return d.bounds;
        return std::nullopt;
    }

    CapturingDevice device;
    RectTransform *panel = nullptr, *marker = nullptr, *right = nullptr, *shelf = nullptr;
    Image* markerImage = nullptr;
};

// The members are filled in this order by the table's braces, so a new one belongs at the end with
// a default. In the two name fields "" means that nothing may be hit, while a null atOldPlace
// skips that check.
struct ChangeCase {
    const char* name;
    std::function<void(UiChanges&)> change;
    std::optional<Vec2> markerAt;  // the marker's centre on screen now; none: not drawn, not hit
    Vec2 markerSize{100, 100};
    const char* atOldPlace;           // what a touch at the marker's old centre (760, 540) reaches now
    const char* atMarker = "Marker";  // what a touch at the marker's centre reaches now
};

TEST_F(UiChanges, EveryKindOfChangeShowsInTheNextTouchAndDrawing) {
    const ChangeCase cases[] = {
        {"anchored position",
         [](UiChanges& f) {
             // The panel's centre is (960, 540), so the new centre is (960 - 300, 540 + 50) =
             // (660, 590).
             f.marker->SetAnchoredPosition({-300, 50});
         },
         Vec2{660, 590},
         {100, 100},
         ""},
        {"anchored position outside its parent's box, which it is still touched through",
         [](UiChanges& f) {
             // The marker lands at (260, 840), outside the panel on both axes. A parent's box must
             // not limit where its children can be touched.
             f.marker->SetAnchoredPosition({-700, 300});
         },
         Vec2{260, 840},
         {100, 100},
         ""},
        {"size",
         [](UiChanges& f) {
             // The box grows evenly about its central pivot and spans x 610 to 910, so its centre
             // stays and the old place still hits it.
             f.marker->SetSizeDelta({300, 100});
         },
         Vec2{760, 540},
         {300, 100},
         "Marker"},
        {"anchors",
         [](UiChanges& f) {
             // The anchor moves from the panel's centre to its left edge at x 560, and the offset
             // of -200 from there gives 360.
             f.marker->SetAnchors({0, 0.5f}, {0, 0.5f});
         },
         Vec2{360, 540},
         {100, 100},
         ""},
        {"pivot",
         [](UiChanges& f) {
             // The pivot point itself stays at x 760 and the box now extends to its right, from
             // 760 to 860, with its centre at 810. The old centre lies exactly on the left edge,
             // where rounding could decide, so it is not checked.
             f.marker->SetPivot({0, 0.5f});
         },
         Vec2{810, 540},
         {100, 100},
         nullptr},
        {"lower anchor alone: the box spans from the panel's left edge to its centre",
         [](UiChanges& f) {
             // The anchors are now 400 apart, from x 560 to 960, and the size delta of 100 is
             // added to that, which gives 500. Their middle, 760, less the offset of 200 gives the
             // centre 560. The box reaches from 310 to 810 and still covers the old place.
             f.marker->SetAnchorMin({0, 0.5f});
         },
         Vec2{560, 540},
         {500, 100},
         "Marker"},
        {"own scale",
         [](UiChanges& f) {
             f.marker->transform().SetLocalScale({2, 2, 1});
         },
         Vec2{760, 540},
         {200, 200},
         "Marker",
         "Marker"},
        {"own turn, an eighth: drawn as a diamond",
         [](UiChanges& f) {
             f.marker->transform().SetLocalEulerAngles({0, 0, 45});
         },
         Vec2{760, 540},
         {141.42f, 141.42f},
         "Marker"},
        {"parent turned through its world rotation",
         [](UiChanges& f) {
             // A quarter turn counter-clockwise takes the marker's offset (-200, 0) to (0, -200),
             // hence (960, 340). This case goes through the world rotation; "parent's turn" below
             // sets the local angles and must end at the same place.
             f.panel->transform().SetRotation(Quat::Euler({0, 0, 90}));
         },
         Vec2{960, 340},
         {100, 100},
         ""},
        {"scale tween",
         [](UiChanges& f) { Tween::LocalScale(f.panel->transform(), 2, 0.001f); },
         Vec2{560, 540},
         {200, 200},
         ""},
        {"anchored position tween",
         [](UiChanges& f) {
             // The duration is far shorter than a frame, so the single step after the change
             // carries the tween to its end value. The case checks that a tween's writes mark the
             // box as a direct setter does.
             Tween::AnchorPos(*f.marker, {-300, 50}, 0.001f);
         },
         Vec2{660, 590},
         {100, 100},
         ""},
        {"fields loaded into the box",
         [](UiChanges& f) {
             // Loading writes the fields through the reader instead of the setters, so it needs
             // its own way to mark the box as changed.
             Json fields = Json::parse(R"({"anchoredPosition": [-300, 50]})");
             LoadContext ctx;
             JsonReader reader(fields, ctx);
             f.marker->ReadFields(reader);
         },
         Vec2{660, 590},
         {100, 100},
         ""},
        {"a copy on the shelf, the original hidden, then the copy scaled after a frame",
         [](UiChanges& f) {
             // The copy keeps the marker's name, colour and offset, so the same checks find it on
             // the shelf at (960 - 200, 940). The frame and the Settle() in between bring it into
             // the lists first. The scale then tests that a copied box reports its own later
             // changes.
             GameObject* copy = f.world->Instantiate(f.marker->gameObject(), &f.shelf->transform());
             f.marker->gameObject().SetActive(false);
             f.world->StepFixed();
             f.Settle();
             copy->transform().SetLocalScale({2, 2, 1});
         },
         Vec2{760, 940},
         {200, 200},
         ""},
        {"parent's position",
         [](UiChanges& f) {
             f.panel->SetAnchoredPosition({0, -200});
         },
         Vec2{760, 340},
         {100, 100},
         ""},
        {"parent's scale",
         [](UiChanges& f) {
             // Doubling the panel doubles the marker's offset as well as its size: 960 - 2 * 200 =
             // 560. The marker then spans x 460 to 660 and leaves the old place empty.
             f.panel->transform().SetLocalScale({2, 2, 1});
         },
         Vec2{560, 540},
         {200, 200},
         ""},
        {"parent's turn",
         [](UiChanges& f) {
             f.panel->transform().SetLocalEulerAngles({0, 0, 90});
         },
         Vec2{960, 340},
         {100, 100},
         ""},
        {"deactivated", [](UiChanges& f) { f.marker->gameObject().SetActive(false); }, std::nullopt, {}, ""},
        {"parent deactivated",
         [](UiChanges& f) { f.panel->gameObject().SetActive(false); },
         std::nullopt,
         {},
         ""},
        {"image disabled", [](UiChanges& f) { f.markerImage->SetEnabled(false); }, std::nullopt, {}, ""},
        {"box disabled: the marker fills its parent",
         [](UiChanges& f) { f.marker->SetEnabled(false); },
         Vec2{960, 540},
         {800, 400},
         "Marker"},
        {"re-parented",
         [](UiChanges& f) { f.marker->transform().SetParent(&f.shelf->transform(), false); },
         Vec2{760, 940},
         {100, 100},
         ""},
        {"moved below its sibling",
         [](UiChanges& f) {
             // Both boxes now share one place, so sibling order alone decides which is hit. The
             // marker's draw is recorded either way, even when the other box covers it.
             f.right->SetAnchoredPosition({-200, 0});  // now over the marker
             f.marker->transform().SetAsLastSibling();
         },
         Vec2{760, 540},
         {100, 100},
         "Marker"},
        {"moved above its sibling",
         [](UiChanges& f) {
             f.right->SetAnchoredPosition({-200, 0});
             f.marker->transform().SetAsFirstSibling();
         },
         Vec2{760, 540},
         {100, 100},
         "Right",
         "Right"},
        {"screen size",
         [](UiChanges& f) {
             // Input and device each hold a size and both must change together. Half the reference
             // size gives a scale of 0.5, so the marker's centre is at 480 - 100 = 380 and its
             // side is 50.
             f.world->input().SetScreenSize(960, 540);
             f.device.SetSize(960, 540);
         },
         Vec2{380, 270},
         {50, 50},
         ""},
        {"reserved bottom",
         [](UiChanges& f) { UiSystem::Of(*f.world).SetReservedBottom(108); },
         Vec2{960 - 200 * 0.9487f, 108 + 486 * 1.0f},
         {94.87f, 94.87f},
         ""},
        {"group stops blocking",
         [](UiChanges& f) { f.panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         Vec2{760, 540},
         {100, 100},
         "",
         ""},
        {"destroyed", [](UiChanges& f) { f.world->Destroy(&f.marker->gameObject()); }, std::nullopt, {}, ""},
        {"image destroyed", [](UiChanges& f) { f.world->Destroy(f.markerImage); }, std::nullopt, {}, ""},
    };
    // Each change is made between frames; the next frame's touch is the first to look (its own
    // pass), or the drawing is (and a touch in the same frame reuses its pass).
    for (bool touchFirst : {true, false})
        for (const ChangeCase& c : cases) {
            // Names the case and the order in every failure, since all cases run inside one test.
            SCOPED_TRACE(std::string(c.name) + (touchFirst ? ", touched first" : ", drawn first"));
            // Each case gets a fresh world. The framework has already called SetUp() once, so the
            // first TearDown() closes that one, and the last world is left for the framework's own
            // TearDown().
            TearDown();
            // The device is a member of the fixture and outlives the world, so the size set by the
            // "screen size" case would otherwise carry over into the cases after it.
            device.SetSize(1920, 1080);
            SetUp();
            c.change(*this);
            // This step lets tweens run and destroyed objects go before anything looks at the
            // result.
            world->StepFixed();
            auto touches = [&] {
                // With no expected place there is nothing to aim at, and the check at the old
                // centre alone shows that the marker is gone.
                if (c.markerAt) {
                    EXPECT_EQ(HitName(*c.markerAt), c.atMarker);
                }
                if (c.atOldPlace) {
                    EXPECT_EQ(HitName({760, 540}), c.atOldPlace);
                }
            };
            // Whichever look comes first has to bring the layout up to date by itself. Running
            // both orders keeps one path from hiding a missing update in the other.
            if (touchFirst) touches();
            std::optional<Rect> drawn = Drawn();
            if (!c.markerAt) {
                EXPECT_FALSE(drawn) << "still drawn";
            } else {
                // A failed assertion leaves the test here, so the lines below never read an empty
                // optional.
                ASSERT_TRUE(drawn) << "not drawn";
                // Half a pixel of tolerance absorbs rounded expectations, such as the 0.9487 scale
                // of the reserved-bottom case.
                EXPECT_NEAR(drawn->Center().x, c.markerAt->x, 0.5f);
                EXPECT_NEAR(drawn->Center().y, c.markerAt->y, 0.5f);
                EXPECT_NEAR(drawn->width, c.markerSize.x, 0.5f);
                EXPECT_NEAR(drawn->height, c.markerSize.y, 0.5f);
            }
            if (!touchFirst) touches();
        }
}

TEST_F(UiChanges, ANewObjectAndACanvasSortedOnTopAreSeen) {
    GameObject* cover = world->CreateGameObject("Cover", &canvasObject->transform());
    // Larger than the screen, so the cover lies over every point and the answer depends only on
    // whether it has a graphic and on its order.
    cover->AddComponent<RectTransform>()->SetSizeDelta({2000, 2000});
    EXPECT_EQ(HitName({760, 540}), "Marker") << "a box alone catches nothing";
    // No step follows: adding a graphic must be noticed by the very next query, even within the
    // same frame.
    cover->AddComponent<Image>();
    EXPECT_EQ(HitName({760, 540}), "Cover");

    GameObject* top = world->CreateGameObject("Top");
    top->AddComponent<RectTransform>();
    // Set before the first query, so the new canvas starts out below the existing one although it
    // was created later.
    top->AddComponent<Canvas>()->sortingOrder = -1;
    GameObject* sheet = world->CreateGameObject("Sheet", &top->transform());
    sheet->AddComponent<RectTransform>()->SetSizeDelta({2000, 2000});
    sheet->AddComponent<Image>();
    EXPECT_EQ(HitName({760, 540}), "Cover") << "a canvas sorted lower lies under";
    top->GetComponent<Canvas>()->sortingOrder = 1;
    world->StepFixed();  // a plain field: seen by the next frame's touches
    EXPECT_EQ(HitName({760, 540}), "Sheet");
}

TEST_F(UiChanges, LayoutGroupsSeeTheirChildrenAndTextsChange) {
    RectTransform* list = Box("List", {0, -300}, {600, 0});
    auto* group = list->gameObject().AddComponent<LayoutGroup>();
    group->axis = LayoutAxis::Horizontal;
    // The list starts with no height and takes its size from its children. With the central
    // alignment it stays centred on x 960, so each added width moves its left edge back by half.
    group->fitContent = true;
    group->alignment = 0.5f;
    RectTransform* label = Box("Label", {}, {0, 0}, &list->gameObject());
    Text* text = label->gameObject().AddComponent<Text>();
    text->text = "ab";
    text->SetFitSize(true);
    RectTransform* hidden = Box("Hidden", {}, {50, 50}, &list->gameObject());
    // An inactive child must take no room, so the last box first starts right where the label
    // ends.
    hidden->gameObject().SetActive(false);
    RectTransform* last = Box("Last", {}, {40, 40}, &list->gameObject());
    last->gameObject().AddComponent<Image>();
    UiSystem& ui = UiSystem::Of(*world);
    ui.Rebuild();
    float labelWidth = label->sizeDelta().x;
    // A label of zero width would let the next comparison pass without proving that the text has
    // been measured.
    ASSERT_GT(labelWidth, 0);
    EXPECT_FLOAT_EQ(last->screenRect().x, list->screenRect().x + labelWidth);

    text->text = "abcdef";  // a longer text pushes the next child along
    ui.Rebuild();
    EXPECT_GT(label->sizeDelta().x, labelWidth);
    EXPECT_FLOAT_EQ(last->screenRect().x, list->screenRect().x + label->sizeDelta().x);

    // A child shown takes its room at once: the list, centred, grows by it and the last child
    // moves along.
    hidden->gameObject().SetActive(true);
    float width = label->sizeDelta().x + 50 + 40;
    // Worked through with a label 60 wide: the list is 150 wide and starts at 960 - 75 = 885, and
    // the last box's centre is at 885 + 60 + 50 + 20 = 1015. The y of 240 is 540 - 300.
    Vec2 lastCentre{960 - width / 2 + label->sizeDelta().x + 50 + 20, 240};
    // There is no Rebuild() before this touch, so the query itself has to lay the group out again.
    EXPECT_EQ(HitName(lastCentre), "Last");
    EXPECT_FLOAT_EQ(list->sizeDelta().x, width);
    EXPECT_NEAR(last->screenRect().Center().x, lastCentre.x, 1e-3);

    // The group's own settings, a child's size and a child's scale each move the line-up.
    float x = last->screenRect().x;
    group->spacing = 10;  // a plain field: seen by the next pass
    ui.Rebuild();
    EXPECT_NEAR(last->screenRect().x, x + 2 * 10 - 10, 1e-3)
        << "two gaps more; the list, centred, grows both ways";
    x = last->screenRect().x;
    // The child is 20 wider, which pushes the last box right by 20, while the centred list starts
    // 10 further left. The net move is 10.
    hidden->SetSizeDelta({70, 50});
    ui.Rebuild();
    EXPECT_NEAR(last->screenRect().x, x + 20 - 10, 1e-3);
    x = last->screenRect().x;
    // The group counts a child's scaled width: 70 becomes 140, which adds 70, and half of it goes
    // to the left, so the last box moves by 35.
    hidden->transform().SetLocalScale({2, 1, 1});
    ui.Rebuild();
    EXPECT_NEAR(last->screenRect().x, x + 70 - 35, 1e-3);

    // A text that no longer fits its box keeps the box as it is; fitting it again is seen at once.
    float fitted = label->sizeDelta().x;
    text->SetFitSize(false);
    // The longer text would widen the label if fitting were still on, so an unchanged width shows
    // that the switch is respected.
    text->text = "a text much longer than before";
    ui.Rebuild();
    EXPECT_FLOAT_EQ(label->sizeDelta().x, fitted);
    text->SetFitSize(true);
    ui.Rebuild();
    EXPECT_GT(label->sizeDelta().x, fitted);
}

TEST_F(UiChanges, TouchesAskedAgainInOneFrameReadTheSwitchesAsTheyAreThen) {
    // All queries below fall within this one frame. They show which changes a repeated query picks
    // up without another step.
    world->StepFixed();
    EXPECT_EQ(HitName({760, 540}), "Marker");
    markerImage->raycastTarget = false;
    // The panel behind the marker has no graphic, so nothing is left to hit.
    EXPECT_EQ(HitName({760, 540}), "");
    markerImage->raycastTarget = true;
    // The group is added in mid-frame, after the marker has already been looked up, and its switch
    // must count from the next query on.
    auto* group = marker->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(HitName({760, 540}), "Marker");
    group->blocksRaycasts = false;
    EXPECT_EQ(HitName({760, 540}), "");
    group->blocksRaycasts = true;
    // The marker still spans x 710 to 810, so this point is empty. It is checked first so that the
    // hit after the move can only come from the move.
    EXPECT_EQ(HitName({660, 540}), "");
    marker->SetAnchoredPosition({-300, 0});
    EXPECT_EQ(HitName({660, 540}), "Marker") << "moved there in the same frame";
    EXPECT_EQ(HitName({760, 540}), "");
}

TEST_F(UiChanges, ASteadyFrameMakesNoListsAndPlacesOnlyWhatMoved) {
    UiSystem& ui = UiSystem::Of(*world);
    // SetUp() has already settled the layout, so these counts are the baseline, and each
    // expectation below is a difference from them.
    int64_t builds = ui.listBuilds(), placed = ui.boxesPlaced(), checked = ui.boxesChecked();
    // Touches, steps and drawings are all repeated, because any of them could trigger needless
    // work in a frame where nothing changes.
    for (int i = 0; i < 5; ++i) {
        world->input().QueuePointerDown({760, 540});
        world->StepFixed();
        EXPECT_TRUE(ui.IsPointerOverUi({760, 540}));
        Settle();
        world->input().QueuePointerUp({760, 540});
        world->StepFixed();
        world->StepFixed();
    }
    EXPECT_EQ(ui.listBuilds(), builds) << "nothing came or went";
    EXPECT_EQ(ui.boxesPlaced(), placed) << "nothing moved";
    EXPECT_EQ(ui.boxesChecked(), checked) << "nothing was marked: no box is even looked at";

    marker->SetAnchoredPosition(marker->anchoredPosition());
    // The scale setter marks its box even for an equal value, unlike the position setter above.
    // The box is then checked once and found to be in place, so the placed count stays.
    right->transform().SetLocalScale(right->transform().localScale());
    Settle();
    EXPECT_EQ(ui.boxesChecked(), checked + 1) << "the same value written is no mark; a scale set is";
    EXPECT_EQ(ui.boxesPlaced(), placed) << "and the box told of its scale is where it was";

    // A real move of one pixel costs one check and one placement. The sibling and the parent are
    // not touched.
    marker->SetAnchoredPosition(marker->anchoredPosition() + Vec2{1, 0});
    Settle();
    EXPECT_EQ(ui.boxesChecked(), checked + 2);
    EXPECT_EQ(ui.boxesPlaced(), placed + 1) << "only the marker moved";
    // Moving a parent moves its children, so the panel, the marker and the right box are each
    // checked and placed. The shelf lies outside the panel and must not be counted.
    panel->SetAnchoredPosition(panel->anchoredPosition() + Vec2{1, 0});
    Settle();
    EXPECT_EQ(ui.boxesChecked(), checked + 2 + 3);
    EXPECT_EQ(ui.boxesPlaced(), placed + 1 + 3) << "the panel and the two boxes on it";
    // Moving boxes changes where they are but not which ones exist or their order, so the lists
    // made in SetUp() still serve.
    EXPECT_EQ(ui.listBuilds(), builds);
}

}  // namespace
}  // namespace brasslyn::test
