// Touches reach the topmost graphic whose groups all block raycasts, and buttons click only
// through the real input path.
#include "tests/ui/ui_fixture.h"

namespace brasslyn::test {
namespace {

// The overlay is added after the button, so it lies on top. Only the panel carries an image: the
// two group boxes have no graphic of their own, so a touch at the centre can reach only "Panel" or
// "Below".
class HitTest : public UiFixture {
  protected:
    // A button at the centre, and over it a panel inside two nested groups.
    void SetUp() override {
        UiFixture::SetUp();
        below = AddButton("Below", {0, 0}, {400, 200});
        below->onClick.AddListener([this] { ++belowClicks; });
        outer = Box("Outer", {0, 0}, {800, 600})->gameObject().AddComponent<CanvasGroup>();
        inner =
            Box("Inner", {0, 0}, {800, 600}, &outer->gameObject())->gameObject().AddComponent<CanvasGroup>();
        panel = Box("Panel", {0, 0}, {600, 400}, &inner->gameObject())->gameObject().AddComponent<Image>();
    }
    Vec2 centre{960, 540};
    Button* below = nullptr;
    CanvasGroup *outer = nullptr, *inner = nullptr;
    Image* panel = nullptr;
    int belowClicks = 0;
};

TEST_F(HitTest, NestedGroupsBlockOnlyWhenEveryGroupBlocks) {
    struct Case {
        bool outerBlocks, innerBlocks, ignoreParents;
        const char* expected;
    };
    // The last case sets the inner group to ignore its parents, so the outer group's false is
    // never consulted and the panel is hit. Without that flag, the same pair of values lets the
    // touch through to the button.
    const Case cases[] = {
        {true, true, false, "Panel"},   {false, true, false, "Below"}, {true, false, false, "Below"},
        {false, false, false, "Below"}, {false, true, true, "Panel"},
    };
    for (const Case& c : cases) {
        outer->blocksRaycasts = c.outerBlocks;
        inner->blocksRaycasts = c.innerBlocks;
        inner->ignoreParentGroups = c.ignoreParents;
        GameObject* hit = UiSystem::Of(*world).HitTest(centre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, c.expected)
            << "outer " << c.outerBlocks << " inner " << c.innerBlocks << " ignore " << c.ignoreParents;
    }
}

TEST_F(HitTest, AHiddenGroupLetsATouchThroughToTheButtonBelow) {
    // Hidden the way screens hide: transparent and not blocking, but still active.
    outer->alpha = 0;
    outer->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(belowClicks, 1);
    // The point lies above every box here: the outer group's 600-high box ends at y 840, so only
    // empty screen is left at 1000.
    EXPECT_FALSE(UiSystem::Of(*world).IsPointerOverUi({960, 1000}));

    // Transparent but blocking still catches the touch: opacity alone decides nothing.
    outer->blocksRaycasts = true;
    // The click count stays at 1 because the unseen panel takes this tap before it can reach the
    // button.
    Tap(centre);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(HitTest, NonRaycastGraphicsAndPointsOutsideMissEverything) {
    // The flag takes the panel out of hit testing while it stays active and visible. Deactivating
    // it further down must give the same answer by another route.
    panel->raycastTarget = false;
    EXPECT_EQ(UiSystem::Of(*world).HitTest(centre)->name, "Below");
    EXPECT_EQ(UiSystem::Of(*world).HitTest({10, 10}), nullptr);
    panel->gameObject().SetActive(false);
    EXPECT_EQ(UiSystem::Of(*world).HitTest(centre)->name, "Below");
}

class ButtonClick : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = AddButton("Ok", {0, 0}, {200, 100});
        button->onClick.AddListener([this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonClick, ClicksOnReleaseOverTheSameButtonOnly) {
    // Queued pointer events take effect in the next fixed step, so press and release each get
    // their own step and the pressed state can be checked in between.
    world->input().QueuePointerDown({960, 540});
    world->StepFixed();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0) << "a press alone is not a click";
    EXPECT_EQ(button->targetGraphic->tint, button->pressedColor);
    world->input().QueuePointerUp({960, 540});
    world->StepFixed();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // The second argument is the release point. It lies far outside the 200x100 button, which
    // spans x 860 to 1060, so the count must not move.
    Tap({960, 540}, {1500, 900});  // released elsewhere: cancelled
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, NotInteractableButtonsAndGroupsIgnoreTaps) {
    button->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic->tint, button->disabledColor);

    button->interactable = true;
    // The button's own switch is on again here. The group sits on the canvas, an ancestor, so this
    // shows that a button obeys the groups above it as well as its own field.
    canvasObject->AddComponent<CanvasGroup>()->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic->tint, button->disabledColor) << "a group's switch shows on the button";
}

}  // namespace
}  // namespace brasslyn::test
