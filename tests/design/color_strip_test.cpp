// The colour strip prefab in the handgun scene: its recycling list over the palettes, unfolding,
// switching and folding, and swatches that recolour the Glock's parts when tapped.
#include <gtest/gtest.h>

#include "engine/motion/tween.h"
#include "tests/design/design_fixture.h"

namespace brasslyn {
namespace {

using testing::DesignScene;
using T = GunDesignType;

class ColorStripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        strip = &s.Strip();
        strip->OnInit();
    }
    float ScaleY() { return strip->transform().localScale().y; }
    CanvasGroup& group() { return *strip->canvasGroup; }
    // A kind chosen and every animation over.
    void Choose(T type) {
        // SetDesignType folds the strip when given the kind already chosen, so a test must not
        // choose one kind twice without a fold or a reset between. The 0.6 seconds cover the
        // unfolding or fading out and the fade in that follows.
        strip->SetDesignType(type);
        s.Seconds(0.6);
    }

    DesignScene s;
    RecycleColorScroller* strip = nullptr;
};

TEST_F(ColorStripTest, ShowsAPaletteThroughAFewReusedCells) {
    ColorAsset* body = s.Palette("body");
    ASSERT_GE(body->dataList.size(), 8u);
    EXPECT_EQ(strip->currentAsset, body);
    EXPECT_EQ(strip->GetItemCount(), static_cast<int>(body->dataList.size()));
    int cells = strip->listView->cellCount();
    EXPECT_LT(cells, strip->GetItemCount()) << "the strip is wider than its cells, not the palette";
    ASSERT_NE(s.CellOfRow(0), nullptr);
    EXPECT_EQ(s.CellOfRow(0)->img->sprite, body->dataList[0].spriteIcon);
    EXPECT_EQ(s.CellOfRow(cells), nullptr) << "that row is not on screen yet";

    ScrollList& list = *strip->listView->GetComponent<ScrollList>();
    // The new offset is given a frame to reach the cells. They are reused, so once the last row is
    // shown the first has no cell.
    list.SetScrollOffset(list.maxScrollOffset());
    s.Frames(1);
    int last = strip->GetItemCount() - 1;
    ASSERT_NE(s.CellOfRow(last), nullptr) << "a cell scrolled out now shows the last row";
    EXPECT_EQ(s.CellOfRow(last)->img->sprite, body->dataList[static_cast<size_t>(last)].spriteIcon);
    EXPECT_EQ(s.CellOfRow(0), nullptr);
}

TEST_F(ColorStripTest, EachKindShowsItsPalette) {
    struct Case {
        T from, to;
        const char* palette;
    };
    // The first kind gives the strip something to change from. In reload then aim, and in pipe
    // then light, both kinds use one palette, so there only the designType on the cell shows that
    // the list was rebuilt.
    const Case cases[] = {
        {T::reload, T::body, "body"},  {T::reload, T::clip, "body"},     {T::body, T::reload, "slide"},
        {T::body, T::pipe, "barrel"},  {T::body, T::silencer, "barrel"}, {T::reload, T::aim, "slide"},
        {T::pipe, T::light, "barrel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.from)) + " then " + EnumName(c.to));
        Choose(c.from);
        Choose(c.to);
        EXPECT_EQ(strip->designType, c.to);
        EXPECT_EQ(strip->currentAsset, s.Palette(c.palette));
        EXPECT_EQ(s.CellOfRow(1)->designType, c.to);
        EXPECT_EQ(s.CellOfRow(1)->img->sprite, s.Palette(c.palette)->dataList[1].spriteIcon);
        // Puts designType back to none without folding, so the next case starts from no kind with
        // the strip still unfolded.
        strip->ResetDesignType();
    }
}

TEST_F(ColorStripTest, UnfoldsForAKindFadesOnASwitchAndFoldsOnTheSameKindAgain) {
    EXPECT_EQ(ScaleY(), 0) << "folded until a kind is chosen";
    EXPECT_EQ(strip->designType, T::none);

    // The steps follow one another: at 8 frames the scale is on its way, by 16 it is exactly 1 and
    // isOpen is set, and the group turns interactable only once the fade in is over.
    strip->SetDesignType(T::reload);
    s.Frames(8);
    EXPECT_GT(ScaleY(), 0.1f);
    EXPECT_LT(ScaleY(), 1.0f);
    EXPECT_FALSE(strip->isOpen) << "open once unfolded";
    s.Frames(8);
    EXPECT_EQ(ScaleY(), 1.0f);
    EXPECT_TRUE(strip->isOpen);
    EXPECT_FALSE(group().interactable) << "fading in";
    s.Seconds(0.3);
    EXPECT_EQ(group().alpha, 1.0f);
    EXPECT_TRUE(group().interactable);
    EXPECT_EQ(s.CellOfRow(0)->designType, T::reload);

    // On a switch the cells keep the old kind while the group fades out, and are rebuilt before it
    // fades in again. At 8 frames row 0 is still reload's and by 16 it is pipe's; rebuilding
    // sooner would change the swatches while they can still be seen.
    strip->SetDesignType(T::pipe);
    s.Frames(8);
    EXPECT_LT(group().alpha, 1.0f);
    EXPECT_GT(group().alpha, 0.0f);
    EXPECT_FALSE(group().interactable);
    EXPECT_EQ(s.CellOfRow(0)->designType, T::reload) << "rebuilt only once faded out";
    EXPECT_EQ(ScaleY(), 1.0f) << "a switch does not fold";
    s.Frames(8);
    EXPECT_EQ(s.CellOfRow(0)->designType, T::pipe);
    s.Seconds(0.3);
    EXPECT_EQ(group().alpha, 1.0f);
    EXPECT_TRUE(group().interactable);

    // The same kind again changes isOpen and designType within the call itself; scale and alpha
    // are checked at 0 only after the animation.
    strip->SetDesignType(T::pipe);
    EXPECT_FALSE(strip->isOpen);
    EXPECT_EQ(strip->designType, T::none);
    s.Seconds(0.3);
    EXPECT_EQ(ScaleY(), 0.0f);
    EXPECT_EQ(group().alpha, 0.0f);
}

TEST_F(ColorStripTest, NoneFoldsAndResetIsImmediate) {
    Choose(T::body);
    strip->SetDesignType(T::none);
    s.Seconds(0.3);
    EXPECT_EQ(ScaleY(), 0.0f);
    EXPECT_EQ(strip->designType, T::none);

    Choose(T::reload);
    strip->ResetDesignType();
    EXPECT_EQ(strip->designType, T::none);
    EXPECT_FALSE(Tween::IsTweening(strip->transform())) << "no animation";
    EXPECT_EQ(ScaleY(), 1.0f);
    // Back in the view, the reload list comes through a refresh: the strip is still unfolded.
    strip->SetDesignType(T::reload);
    // The scale is already 1, so nothing runs on the transform; the group not being interactable
    // is what shows the refresh under way.
    EXPECT_FALSE(Tween::IsTweening(strip->transform()));
    EXPECT_FALSE(group().interactable);
}

TEST_F(ColorStripTest, TappingASwatchRecoloursTheChosenPart) {
    struct Case {
        T type;
        const char* palette;
        int row;
    };
    for (const Case& c : {Case{T::reload, "slide", 3}, Case{T::body, "body", 5}, Case{T::clip, "body", 2},
                          Case{T::pipe, "barrel", 1}, Case{T::silencer, "barrel", 4}}) {
        SCOPED_TRACE(EnumName(c.type));
        Choose(c.type);
        // Read anew for each case, since the body case changes it; the cases after that one must
        // leave the new material alone.
        std::string body = s.MaterialOf(T::body);
        ColorItem* cell = s.CellOfRow(c.row);
        ASSERT_NE(cell, nullptr);
        s.TapUi(*cell);
        Material* expected = s.Palette(c.palette)->dataList[static_cast<size_t>(c.row)].material.get();
        EXPECT_EQ(s.Renderer(c.type).material.get(), expected);
        // Only the tapped swatch carries the mark.
        for (Transform* other : cell->transform().parent()->children()) {
            ColorItem* item = other->gameObject().GetComponent<ColorItem>();
            if (item && item->gameObject().activeSelf()) {
                EXPECT_EQ(item->objPicked->activeSelf(), item == cell) << item->colorData.material->name;
            }
        }
        if (c.type != T::body) {
            EXPECT_EQ(s.MaterialOf(T::body), body);
        }
        strip->SetDesignType(T::none);
        s.Seconds(0.3);
    }
}

TEST_F(ColorStripTest, SwatchesTakeNoTapWhileTheStripFades) {
    Choose(T::reload);
    std::string barrel = s.MaterialOf(T::pipe), slide = s.MaterialOf(T::reload);
    // The test runs no frames between the switch and the tap, so the cell still belongs to the
    // reload list. Both parts are checked, because a tap let through could paint the old kind's
    // part or the new one's.
    strip->SetDesignType(T::pipe);
    s.TapUi(*s.CellOfRow(4));
    EXPECT_EQ(s.MaterialOf(T::pipe), barrel);
    EXPECT_EQ(s.MaterialOf(T::reload), slide);
}

TEST_F(ColorStripTest, AnEmptyPaletteShowsNothingAndTheRandomSchemeSkipsIt) {
    ColorAsset empty;
    // The strip outlives this local palette, so the pointer is taken out again at the end, after
    // the fold is over.
    strip->pipeAsset.asset = &empty;
    std::string barrel = s.MaterialOf(T::pipe);
    Choose(T::pipe);
    EXPECT_EQ(strip->GetItemCount(), 0);
    EXPECT_EQ(s.CellOfRow(0), nullptr);
    // An empty palette has no row to pick from, so the pipe must keep the material it had.
    strip->RandomMaterial();
    EXPECT_EQ(s.MaterialOf(T::pipe), barrel);
    strip->SetDesignType(T::none);
    s.Seconds(0.3);
    strip->pipeAsset.asset = nullptr;
}

}  // namespace
}  // namespace brasslyn
