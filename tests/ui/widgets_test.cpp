// Toggles, layout anchoring, layout groups, scroll lists with recycled cells, animator states and
// authored listeners.
#include <cmath>

#include "engine/content/asset_store.h"
#include "engine/scene/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_animator.h"
#include "engine/ui/ui_handlers.h"
#include "engine/ui/ui_locate.h"
#include "engine/ui/ui_tween.h"
#include "tests/ui/ui_fixture.h"

namespace brasslyn::test {

// A handler class for authored listeners.
class TestPanel : public Component {
    BRASSLYN_CLASS(TestPanel, Component)
  public:
    // Visits no fields, so okClicks and soundValues are plain test state and not part of what a
    // visitor sees.
    template <class V>
    void Reflect(V&) {}
    int okClicks = 0;
    // Keeps each value in call order, so a test can check both how often the toggle fired and what
    // it passed.
    std::vector<bool> soundValues;
    void OnBtnOkClick() { ++okClicks; }
    void OnToggleSound(bool isOn) { soundValues.push_back(isOn); }
};

}  // namespace brasslyn::test

#include "engine/core/register.h"

namespace brasslyn::test {

// The class and its two handlers are registered under the names that the layout in the last test
// uses, "TestPanel", "OnBtnOkClick" and "OnToggleSound". Renaming one means changing that JSON
// too.
BRASSLYN_REGISTER(TestPanel)
BRASSLYN_UI_HANDLER(TestPanel, OnBtnOkClick)
BRASSLYN_UI_HANDLER(TestPanel, OnToggleSound)

namespace {

class ToggleTest : public UiFixture {
  protected:
    // The toggle sits at the canvas centre and covers 910..1010 by 490..590, so a tap at (960,
    // 540) hits it. It starts on, which is why the first tap in these tests reports false.
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& go = Box("Sound", {0, 0}, {100, 100})->gameObject();
        go.AddComponent<Image>();
        toggle = go.AddComponent<Toggle>();
    }
    Toggle* toggle = nullptr;
};

TEST_F(ToggleTest, ListenersCanBeRemovedAndAddedAgain) {
    std::vector<bool> seen;
    auto listener = [&](bool on) { seen.push_back(on); };
    ListenerHandle h = toggle->onValueChanged.AddListener(listener);
    Tap({960, 540});
    EXPECT_EQ(seen, (std::vector<bool>{false}));

    // The settings popup's pattern: stop listening, set the value quietly, listen again.
    toggle->onValueChanged.RemoveListener(h);
    // The tap left the toggle off, so this is a real change that would have been recorded had the
    // listener still been attached.
    toggle->SetIsOn(true);
    EXPECT_EQ(seen.size(), 1u) << "a removed listener is not called";
    toggle->SetIsOnWithoutNotify(false);
    h = toggle->onValueChanged.AddListener(listener);
    // The listener is attached again here, so this checks the quiet setter itself. It also turns
    // the toggle on, so the next tap reports false a second time.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 1u);
    Tap({960, 540});
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    toggle->SetIsOn(false);
    EXPECT_EQ(seen.size(), 2u) << "no change, no call";
}

TEST_F(ToggleTest, AListenerRemovedWhileTheEventRunsIsNotCalledAgain) {
    int first = 0, second = 0;
    // Declared before the first listener and captured by reference, because that listener must be
    // added first, and so run first, while the handle it removes is only known afterwards.
    ListenerHandle secondHandle = 0;
    toggle->onValueChanged.AddListener([&](bool) {
        ++first;
        toggle->onValueChanged.RemoveListener(secondHandle);
        toggle->onValueChanged.AddListener([&](bool) { ++second; });  // runs from the next change on
    });
    secondHandle = toggle->onValueChanged.AddListener([&](bool) { ++second; });
    // The first listener removes the second before its turn and adds a replacement, which must
    // wait; second stays 0.
    toggle->SetIsOn(false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Now the replacement from the first change runs once. The first listener also adds another
    // one during this change; if that ran at once, second would be 2.
    toggle->SetIsOn(true);
    EXPECT_EQ(second, 1);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    GameObject& go = Box("Music", {300, 0}, {100, 100})->gameObject();
    go.AddComponent<Image>();
    Toggle* other = go.AddComponent<Toggle>();
    toggle->group = group;
    other->group = group;
    // Both toggles start on, so one is turned off quietly to begin with exactly one on, as the
    // group expects.
    other->SetIsOnWithoutNotify(false);
    // Music covers x 1210..1310, clear of Sound's 910..1010. Turning it on must switch Sound off
    // through the group.
    Tap({960 + 300, 540});
    EXPECT_TRUE(other->isOn());
    EXPECT_FALSE(toggle->isOn());
    Tap({960 + 300, 540});
    EXPECT_TRUE(other->isOn()) << "without allowSwitchOff the one that is on stays on";
}

struct AnchorCase {
    int width, height;
    float match;
};

class Anchoring : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, BoxesFollowTheirAnchorsAtEveryResolution) {
    const AnchorCase c = GetParam();
    world->input().SetScreenSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    // The expected canvas scale blends the width and height ratios in log space. At 2400x1080,
    // match 0 gives 1.25 and match 1 gives 1. At 1080x1920 with match 0.5 the ratios 0.5625 and
    // 1.778 cancel out to 1, where a plain average would give about 1.17.
    float s = std::exp2(Lerp(std::log2(c.width / 1920.0f), std::log2(c.height / 1080.0f), c.match));

    // Anchor and pivot are both the top right corner, and y grows upwards. The right edge is 100
    // units in and the box is 200 wide, so its left edge is 300 units from the right; likewise its
    // bottom is 50 + 100 = 150 below the top.
    RectTransform* corner = Box("Corner", {-100, -50}, {200, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    // Its anchors span the full canvas width, so the size delta of -20 is added to that width.
    // With the pivot in the middle, this leaves 10 units free on each side.
    RectTransform* band = Box("Band", {0, 40}, {-20, 80});
    band->SetAnchorMin({0, 0});
    band->SetAnchorMax({1, 0});
    band->SetPivot({0.5f, 0});
    RectTransform* child = Box("Child", {10, 0}, {50, 50}, &band->gameObject());
    child->SetAnchors({0, 0.5f}, {0, 0.5f});
    child->SetPivot({0, 0.5f});
    // Scaling works about the pivot, here the middle of the left edge, so the left edge stays put
    // while the 50x50 box grows to 100x100.
    child->transform().SetLocalScale({2, 2, 1});
    // No step runs in this test, so the layout has to be rebuilt by hand before the screen
    // rectangles are read.
    UiSystem::Of(*world).Rebuild();

    Rect r = corner->screenRect();
    EXPECT_NEAR(r.x, c.width - 300 * s, 0.01f);
    EXPECT_NEAR(r.y, c.height - 150 * s, 0.01f);
    EXPECT_NEAR(r.width, 200 * s, 0.01f);
    Rect b = band->screenRect();
    EXPECT_NEAR(b.x, 10 * s, 0.01f);
    EXPECT_NEAR(b.width, c.width - 20 * s, 0.02f);
    EXPECT_NEAR(b.y, 40 * s, 0.01f);
    Rect k = child->screenRect();
    // The band starts at 10 and the child is 10 further in, which gives 20.
    EXPECT_NEAR(k.x, 20 * s, 0.01f);
    EXPECT_NEAR(k.width, 100 * s, 0.01f) << "local scale doubles the box";
    // The band's bottom is at 40 and its middle 40 higher; half of the scaled height, 50, comes
    // off that, leaving 30.
    EXPECT_NEAR(k.y, (40 + 40 - 50) * s, 0.01f);
    EXPECT_EQ(LocateUiElement(*world, corner->gameObject()), std::optional<Vec2>(r.Center()));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, Anchoring,
                         ::testing::Values(AnchorCase{1920, 1080, 0.5f}, AnchorCase{1280, 720, 0.5f},
                                           AnchorCase{2400, 1080, 0.0f}, AnchorCase{2400, 1080, 1.0f},
                                           AnchorCase{1080, 1920, 0.5f}),
                         [](const auto& info) {
                             // Test names must be unique, and two cases share 2400x1080, so the
                             // match value is part of the name: 2400x1080_match0 and
                             // 2400x1080_match100.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_match" +
                                    std::to_string(static_cast<int>(info.param.match * 100));
                         });

TEST_F(UiFixture, LayoutGroupStacksChildrenAndFitsThemAtOnce) {
    RectTransform* list = Box("List", {0, 0}, {400, 0});
    auto* group = list->gameObject().AddComponent<LayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 5, 5};
    // The list starts with height 0 and takes its height from its children and padding, 120 here.
    group->fitContent = true;
    group->alignment = 0;
    RectTransform* a = Box("A", {}, {100, 40}, &list->gameObject());
    RectTransform* b = Box("B", {}, {100, 60}, &list->gameObject());
    UiSystem::Of(*world).RebuildLayoutImmediate(*list);
    EXPECT_FLOAT_EQ(list->sizeDelta().y, 5 + 40 + 10 + 60 + 5);
    // y grows upwards, so y + height is a top edge: A's top lies 5 below the list's, the top
    // padding.
    EXPECT_FLOAT_EQ(a->screenRect().y + a->screenRect().height,
                    list->screenRect().y + list->screenRect().height - 5);
    EXPECT_FLOAT_EQ(b->screenRect().y + b->screenRect().height, a->screenRect().y - 10);
    EXPECT_FLOAT_EQ(a->screenRect().x, list->screenRect().x + 5);

    // Hiding B takes away its 60 and the gap of 10 before it, so 120 shrinks to 50.
    b->gameObject().SetActive(false);
    UiSystem::Of(*world).RebuildLayoutImmediate(*list);
    EXPECT_FLOAT_EQ(list->sizeDelta().y, 5 + 40 + 5) << "inactive children take no room";
}

class ScrollTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = Box("View", {0, 0}, {400, 300});
        list = view->gameObject().AddComponent<ScrollList>();
        view->gameObject().AddComponent<Image>();  // catches the drag
        RectTransform* content = Box("Content", {}, {0, 0}, &view->gameObject());
        // The content stretches across the top edge of the view and has its pivot there, so extra
        // height extends downwards and row 0 starts at the top.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        list->content = content;
        RectTransform* cell = Box("Cell", {}, {0, 100}, &content->gameObject());
        // Only the horizontal anchors change, so the cell is as wide as the content, while its
        // vertical anchors and its height of 100 stay.
        cell->SetAnchors({0, cell->anchorMin().y}, {1, cell->anchorMax().y});
        recycler = view->gameObject().AddComponent<RecyclingListView>();
        recycler->cellTemplate = cell;
        // Reports 100 rows and records each row that a cell is filled with. It must be set before
        // ReloadData, which already fills the first cells during SetUp.
        recycler->SetDataSource([] { return 100; }, [this](GameObject&, int row) { filled.push_back(row); });
        recycler->ReloadData();
    }
    RectTransform* view = nullptr;
    ScrollList* list = nullptr;
    RecyclingListView* recycler = nullptr;
    std::vector<int> filled;
};

TEST_F(ScrollTest, AFewCellsShowAHundredRows) {
    EXPECT_EQ(recycler->cellCount(), 4) << "three rows fit, plus one coming into view";
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 100 * 100 - 300);
}

TEST_F(ScrollTest, DraggingScrollsRefillsOnlyNewRowsAndCancelsPresses) {
    // The button is a child of the view, not of the content, and lies under the press point. The
    // press reaches it first, and the drag must then pass to the list and cancel the click.
    Button* inCell = AddButton("CellButton", {}, {50, 50}, &view->gameObject());
    int clicks = 0;
    inCell->onClick.AddListener([&] { ++clicks; });
    // Drops rows 0 to 3 recorded in SetUp, so only refills caused by the drag remain.
    filled.clear();
    Input& in = world->input();
    in.QueuePointerDown({960, 540});
    world->StepFixed();
    EXPECT_TRUE(inCell->isPressed());
    in.QueuePointerMove({960, 640});
    world->StepFixed();
    in.QueuePointerMove({960, 790});
    world->StepFixed();
    in.QueuePointerUp({960, 790});
    world->StepFixed();
    EXPECT_EQ(clicks, 0) << "a drag is not a tap";
    // The pointer moved up from 540 to 790, and the full 250 counts. The view then shows 250..550
    // of the content, which touches rows 2 to 5.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 250);
    // Rows 2..5 are visible now: 0 and 1 scrolled out, their cells show 4 and 5.
    EXPECT_EQ(filled, (std::vector<int>{4, 5}));
    std::vector<int> rows;
    for (int i = 0; i < recycler->cellCount(); ++i) rows.push_back(recycler->rowOfCell(i));
    // Recycled cells keep their index but not their row, so cell order need not be row order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5}));

    list->SetScrollOffset(1e9f);
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->maxScrollOffset()) << "the list stops at its end";
}

TEST_F(UiFixture, AnimatorStatesPlayRecipesByName) {
    // The world's asset store takes ownership; set is a plain pointer used to fill in the recipe
    // and link it to the animator.
    auto* set = static_cast<UiAnimationSet*>(world->assets().Add(std::make_unique<UiAnimationSet>()));
    UiAnimationTrack fade;
    fade.property = "alpha";
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.5f;
    set->recipes["fade_in"].tracks.push_back(fade);
    GameObject& go = Box("Popup", {}, {100, 100})->gameObject();
    auto* group = go.AddComponent<CanvasGroup>();
    auto* animator = go.AddComponent<UiAnimator>();
    animator->animations.asset = set;
    // Play takes the state name, which leads to the recipe name and from there to the tracks in
    // the set.
    animator->states["PopupShow"] = "fade_in";

    ASSERT_TRUE(animator->Play("PopupShow"));
    // The start value is applied by Play itself, before a step has run.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // At 60 steps a second, 15 steps are 0.25 s, half of the 0.5 s fade.
    for (int i = 0; i < 15; ++i) world->StepFixed();
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    for (int i = 0; i < 15; ++i) world->StepFixed();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FALSE(animator->Play("NoSuchState"));
}

TEST_F(UiFixture, TweenShortcutsFadeFillAndMoveUi) {
    GameObject& go = Box("Bar", {0, 0}, {100, 100})->gameObject();
    auto* group = go.AddComponent<CanvasGroup>();
    auto* image = go.AddComponent<Image>();
    auto* box = go.GetComponent<RectTransform>();
    group->alpha = 0;
    Tween::Fade(*group, 1, 0.25f).SetEase(Ease::Linear);
    Tween::FillAmount(*image, 0, 0.5f).SetEase(Ease::Linear);
    Tween::AnchorPos(*box, {200, -100}, 0.5f).SetEase(Ease::Linear);
    // After 0.25 s the fade is done and the other two are halfway. Linear easing makes that half
    // the change: fill from 1 to 0.5, x from 0 to 100.
    for (int i = 0; i < 15; ++i) world->StepFixed();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.01f);
    EXPECT_NEAR(box->anchoredPosition().x, 100, 1);
    // Tweens are killed by target, so only the box's unfinished move counts, not the image's fill.
    EXPECT_EQ(Tween::Kill(*box), 1);
}

TEST_F(UiFixture, TheInputLayerAsksTheUiWhetherThePointerIsOverIt) {
    AddButton("Ok", {0, 0}, {200, 100});
    world->input().QueuePointerMove({960, 540});
    world->StepFixed();
    EXPECT_TRUE(world->input().IsPointerOverUi());
    // This point is inside the canvas but outside the button, which covers 860..1060 by 490..590;
    // a bare canvas does not count as UI.
    world->input().QueuePointerMove({100, 100});
    world->StepFixed();
    EXPECT_FALSE(world->input().IsPointerOverUi());
}

TEST_F(UiFixture, AuthoredListenersBindNamedHandlersAndReportUnknownOnes) {
    nlohmann::json layout = R"({"objects": [
      {"name": "Panel", "components": [{"class": "TestPanel"}]},
      {"name": "UI", "components": [{"class": "RectTransform"}, {"class": "Canvas"}], "children": [
        {"name": "BtnOk", "components": [{"class": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
          {"class": "Image"},
          {"class": "Button", "fields": {"onClick": [{"target": "Panel#TestPanel", "method": "OnBtnOkClick"}]}}]},
        {"name": "TglSound", "components": [{"class": "RectTransform", "fields": {"anchoredPosition": [400, 0]}},
          {"class": "Image"},
          {"class": "Toggle", "fields": {"onValueChanged": [{"target": "Panel#TestPanel", "method": "OnToggleSound"}]}}]}
      ]}]})"_json;
    std::vector<ContentError> errors;
    BuildSceneObjects(*world, layout, "scenes/test.json", {}, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    auto* panel = world->FindObjectOfType<TestPanel>();
    // Looks up from handler to control, the reverse of the layout's binding, and so finds the
    // button without knowing its name.
    GameObject* ok = FindUiHandlerControl(*world, "TestPanel", "OnBtnOkClick");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->name, "BtnOk");
    Tap(*LocateUiElement(*world, *ok));
    EXPECT_EQ(panel->okClicks, 1);
    Tap(*LocateUiElement(*world, *FindUiHandlerControl(*world, "TestPanel", "OnToggleSound")));
    EXPECT_EQ(panel->soundValues, (std::vector<bool>{false}));

    nlohmann::json bad = layout;
    bad["objects"][1]["children"][0]["components"][2]["fields"]["onClick"][0]["method"] = "OnBtnNope";
    // Without "#TestPanel" the target names an object but no component to call.
    bad["objects"][1]["children"][1]["components"][2]["fields"]["onValueChanged"][0]["target"] = "Panel";
    errors.clear();
    BuildSceneObjects(*world, bad, "scenes/bad.json", {}, errors);
    // Stops here unless both errors exist, since they are indexed below. The malformed target
    // comes first, although BtnOk precedes TglSound in the layout.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(),
              "scenes/bad.json: /objects/1/children/1/components/2/fields/onValueChanged/0/target: name the "
              "component that handles it: \"Panel#Class\"");
    EXPECT_EQ(
        errors[1].ToString(),
        "scenes/bad.json: /objects/1/children/0/components/2/fields/onClick/0/method: TestPanel has no UI "
        "handler \"OnBtnNope\"");
}

}  // namespace
}  // namespace brasslyn::test
