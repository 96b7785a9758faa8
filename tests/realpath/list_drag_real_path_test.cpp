// A finger held on the handgun selection's carousel drags it frame by frame: the touch handling,
// which otherwise runs only when a touch begins or ends, runs in every held frame of a touch that
// went down on a list.
#include <gtest/gtest.h>

#include "engine/ui/scroll_list.h"
#include "game/screens/screen_select.h"
#include "tests/realpath/real_game.h"

namespace brasslyn::testing {
namespace {

TEST(ListDragRealPath, TheSelectionCarouselFollowsAHeldFinger) {
    RealGame game;
    game.Launch();
    ASSERT_TRUE(game.finger.Run(R"([{"wait": 11}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5}])"));
    ScreenSelect* screen = game.world->FindObjectOfType<ScreenSelect>();
    ASSERT_NE(screen, nullptr);
    ScrollList* list = nullptr;
    for (ScrollList* l : game.world->FindObjectsOfType<ScrollList>())
        if (l->transform().IsChildOf(screen->transform())) list = l;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->horizontal);

    float before = list->scrollOffset();
    game.finger.Press(game.finger.Locate(*list));
    float last = before;
    for (int frame = 0; frame < 8; ++frame) {
        game.finger.pointer = game.finger.pointer + Vec2{-30, 0};
        game.world->input().QueuePointerMove(game.finger.pointer);
        game.world->StepFixed();
        if (frame >= 2) {  // past the drag threshold: every held frame moves it on
            EXPECT_GT(list->scrollOffset(), last) << "held frame " << frame;
            last = list->scrollOffset();
        }
    }
    game.finger.Release();
    EXPECT_GT(list->scrollOffset(), before);
}

}  // namespace
}  // namespace brasslyn::testing
