// Full-screen draws on the software renderer at 1920x1080: plain quads (straight, mirrored, turned)
// keep their picture's orientation, and a large textured triangle that is not a box is split into
// pieces the renderer can draw.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sdl/sdl_renderer.h"

namespace brasslyn::test {
namespace {

namespace fs = std::filesystem;

class LargeQuad : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brasslyn_quad_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Left half red, right half green, a blue strip along the top.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect left{0, 0, 32, 64}, right{32, 0, 32, 64}, top{0, 0, 64, 8};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / "halves.png").c_str()), 0);
        SDL_FreeSurface(s);
        device = SdlRenderDevice::CreateOffscreen(1920, 1080, BRASSLYN_TEST_CONTENT "/fonts");
        ASSERT_NE(device, nullptr);
        texture = device->LoadTexture((dir / "halves.png").string());
        ASSERT_NE(texture, 0u);
    }
    void TearDown() override {
        device.reset();
        fs::remove_all(dir);
    }
    // The dominant channel of a pixel: 'r', 'g', 'b' or '-' for the background.
    char At(int x, int y) {
        Color c = device->ReadPixel(x, y);
        if (c.r > 0.8f && c.g < 0.2f) return 'r';
        if (c.g > 0.8f && c.r < 0.2f) return 'g';
        if (c.b > 0.8f && c.r < 0.2f) return 'b';
        return '-';
    }

    fs::path dir;
    std::unique_ptr<SdlRenderDevice> device;
    TextureId texture = 0;
};

TEST_F(LargeQuad, BoxesKeepTheirOrientationAtFullScreen) {
    struct Case {
        const char* name;
        Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
        float u0, u1;
        char left, right, top;  // what shows at x=100, x=1820 (mid height), and near the top
    };
    const Case cases[] = {
        {"straight", {{0, 0}, {1920, 0}, {1920, 1080}, {0, 1080}}, 0, 1, 'r', 'g', 'b'},
        {"flipped by uv", {{0, 0}, {1920, 0}, {1920, 1080}, {0, 1080}}, 1, 0, 'g', 'r', 'b'},
        {"mirrored by corners", {{1920, 0}, {0, 0}, {0, 1080}, {1920, 1080}}, 0, 1, 'g', 'r', 'b'},
        {"upside down", {{1920, 1080}, {0, 1080}, {0, 0}, {1920, 0}}, 0, 1, 'g', 'r', '-'},
    };
    for (const Case& c : cases) {
        device->BeginFrame({0, 0, 0, 1});
        DrawQuad(*device, texture, c.corners, Color::White(), c.u0, 0, c.u1, 1);
        EXPECT_EQ(At(100, 540), c.left) << c.name;
        EXPECT_EQ(At(1820, 540), c.right) << c.name;
        EXPECT_EQ(At(100, 1075) == 'b', c.top == 'b') << c.name;
    }
    // Turned a quarter counter-clockwise about the centre: the picture's left half is at the bottom.
    device->BeginFrame({0, 0, 0, 1});
    const Vec2 turned[4] = {{1500, 0}, {1500, 1080}, {420, 1080}, {420, 0}};
    DrawQuad(*device, texture, turned, Color::White());
    EXPECT_EQ(At(960, 100), 'r');
    EXPECT_EQ(At(960, 980), 'g');
    EXPECT_EQ(At(200, 540), '-') << "outside the turned box";
}

TEST_F(LargeQuad, ATintedQuadIsTintedOnce) {
    device->BeginFrame({0, 0, 0, 1});
    const Vec2 c[4] = {{0, 0}, {1920, 0}, {1920, 1080}, {0, 1080}};
    DrawQuad(*device, texture, c, {0.5f, 1, 1, 1});
    EXPECT_NEAR(device->ReadPixel(100, 540).r, 0.5f, 0.02f);
    // The tint does not stay on the texture for the next draw.
    DrawQuad(*device, texture, c, Color::White());
    EXPECT_NEAR(device->ReadPixel(100, 540).r, 1.0f, 0.02f);
}

TEST_F(LargeQuad, AScreenSizedTriangleIsDrawnInPieces) {
    device->BeginFrame({0, 0, 0, 1});
    const Vertex v[3] = {{{0, 0}, Color::White(), {0, 1}},
                         {{1920, 0}, Color::White(), {1, 1}},
                         {{0, 1080}, Color::White(), {0, 0}}};
    const int indices[3] = {0, 1, 2};
    device->DrawTriangles(texture, v, 3, indices, 3);
    EXPECT_EQ(At(100, 540), 'r');
    EXPECT_EQ(At(1200, 100), 'g');
    EXPECT_EQ(At(1800, 1000), '-') << "beyond the long edge";
}

}  // namespace
}  // namespace brasslyn::test
