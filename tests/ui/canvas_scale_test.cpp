// The canvas scaler at window shapes from tall portrait to 21:9, in both modes, on a 1920x1080
// reference: Expand fits the whole reference rectangle and gives the spare room to the longer side.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"

namespace brasslyn {
namespace {

struct ScaleCase {
    Vec2 screen;
    CanvasScaleMode mode;
    float scale;
};

TEST(CanvasScale, EachModeAtEachWindowShape) {
    const ScaleCase cases[] = {
        {{1920, 1080}, CanvasScaleMode::Expand, 1},
        {{1280, 720}, CanvasScaleMode::Expand, 1280.0f / 1920},
        {{2560, 1080}, CanvasScaleMode::Expand, 1},               // height-bound: wider canvas
        {{1024, 768}, CanvasScaleMode::Expand, 1024.0f / 1920},   // width-bound: taller canvas
        {{1080, 1920}, CanvasScaleMode::Expand, 1080.0f / 1920},  // a 1920 x 3413 canvas
        {{1080, 1920}, CanvasScaleMode::MatchWidthOrHeight, 1},   // halfway in log space
        {{2560, 1080}, CanvasScaleMode::MatchWidthOrHeight, 1.1547f},
    };
    for (const ScaleCase& c : cases) {
        Canvas canvas;
        canvas.scaleMode = c.mode;
        float scale = canvas.ScaleFactor(c.screen);
        EXPECT_NEAR(scale, c.scale, 1e-3) << c.screen.x << "x" << c.screen.y << " " << EnumName(c.mode);
        if (c.mode == CanvasScaleMode::Expand) {
            EXPECT_GE(c.screen.x / scale, 1920 - 0.5f);
            EXPECT_GE(c.screen.y / scale, 1080 - 0.5f);
        }
    }
}

}  // namespace
}  // namespace brasslyn
