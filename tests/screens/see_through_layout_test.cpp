// Where the see-through view puts its labels, on plain numbers: beside the gun, inside the free
// area, clear of the controls in it, never over each other, however many labels a side gets.
#include <gtest/gtest.h>

#include <vector>

#include "game/base/see_through_layout.h"

namespace brasslyn {
namespace {

Rect Box(const SeeThroughLabel& l) {
    Vec2 s = l.size * l.scale;
    return {l.centre.x - s.x * 0.5f, l.centre.y - s.y * 0.5f, s.x, s.y};
}

bool Apart(const Rect& a, const Rect& b) {
    const float e = 0.01f;
    return a.x + a.width <= b.x + e || b.x + b.width <= a.x + e || a.y + a.height <= b.y + e ||
           b.y + b.height <= a.y + e;
}

bool Inside(const Rect& r, const Rect& area) {
    const float e = 0.01f;
    return r.x >= area.x - e && r.y >= area.y - e && r.x + r.width <= area.x + area.width + e &&
           r.y + r.height <= area.y + area.height + e;
}

struct Case {
    const char* what;
    Rect area, gun;
    std::vector<Rect> keepOut;
    int labels;     // spread over the gun, alternately on its left and right half
    bool allLeft;   // or all on its left half
    bool fullSize;  // every label keeps its full size
};

class SeeThroughLayoutRules : public ::testing::TestWithParam<Case> {};

TEST_P(SeeThroughLayoutRules, LabelsStayInsideApartAndClearOfControls) {
    const Case& c = GetParam();
    std::vector<SeeThroughLabel> labels(static_cast<size_t>(c.labels));
    for (int i = 0; i < c.labels; ++i) {
        float across = c.allLeft || i % 2 == 0 ? 0.2f : 0.8f;
        labels[static_cast<size_t>(i)].anchor = {c.gun.x + c.gun.width * across,
                                                 c.gun.y + c.gun.height * (0.1f + 0.8f * i / c.labels)};
        labels[static_cast<size_t>(i)].size = {180.0f + 20.0f * (i % 3), 48};
    }
    SeeThroughLayout::Place(c.area, c.gun, c.keepOut, labels);
    for (size_t i = 0; i < labels.size(); ++i) {
        Rect r = Box(labels[i]);
        EXPECT_TRUE(Inside(r, c.area)) << c.what << ": label " << i << " leaves the area";
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(Apart(r, Box(labels[j]))) << c.what << ": " << i << " over " << j;
        for (const Rect& k : c.keepOut)
            EXPECT_TRUE(Apart(r, k)) << c.what << ": label " << i << " over a control";
        if (c.fullSize) EXPECT_EQ(labels[i].scale, 1.0f) << c.what;
        // Where there is room beside the gun, no label lies over it.
        if (c.fullSize) EXPECT_TRUE(Apart(r, c.gun)) << c.what << ": label " << i << " over the gun";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeeThroughLayoutRules,
    ::testing::Values(
        Case{"a pistol's five parts", {0, 0, 1600, 900}, {600, 300, 400, 300}, {}, 5, false, true},
        Case{"a revolver's eight, all on one half",
             {0, 0, 1600, 900},
             {600, 300, 400, 300},
             {},
             8,
             true,
             true},
        Case{"controls at the top and bottom of the left column",
             {0, 0, 1600, 900},
             {600, 300, 400, 300},
             {{0, 750, 700, 150}, {20, 0, 700, 150}},
             8,
             true,
             true},
        Case{"twenty-four labels in a short window",
             {0, 0, 1600, 500},
             {600, 100, 400, 300},
             {},
             24,
             false,
             false},
        Case{"a gun wider than the window: rows above and below it",
             {0, 0, 900, 1600},
             {-400, 500, 1700, 500},
             {},
             6,
             false,
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// Labels read top to bottom as their parts lie, so leader lines do not cross.
TEST(SeeThroughLayout, AColumnKeepsThePartsOrderTopToBottom) {
    std::vector<SeeThroughLabel> labels(4);
    const float ys[] = {500, 320, 620, 410};
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i].anchor = {700, ys[i]};
        labels[i].size = {200, 48};
    }
    SeeThroughLayout::Place({0, 0, 1600, 900}, {600, 300, 400, 300}, {}, labels);
    EXPECT_GT(labels[2].centre.y, labels[0].centre.y);
    EXPECT_GT(labels[0].centre.y, labels[3].centre.y);
    EXPECT_GT(labels[3].centre.y, labels[1].centre.y);
    for (const SeeThroughLabel& l : labels) {
        EXPECT_TRUE(l.left);
        EXPECT_LE(l.centre.x + l.size.x * 0.5f, 600 - SeeThroughLayout::kGunMargin + 0.01f)
            << "beside the gun";
    }
}

// Parts that lie close together (a revolver's six chambers) read in the gun's order, not by height.
TEST(SeeThroughLayout, PartsCloseTogetherKeepTheGunsOrder) {
    std::vector<SeeThroughLabel> labels(4);
    const float ys[] = {440, 400, 460, 420};  // a small ring
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i].anchor = {700, ys[i]};
        labels[i].size = {200, 48};
    }
    SeeThroughLayout::Place({0, 0, 1600, 900}, {600, 300, 400, 300}, {}, labels);
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_LT(labels[i].centre.y, labels[i - 1].centre.y) << i;
}

}  // namespace
}  // namespace brasslyn
