// What the renderer puts on the screen, read back from the software renderer's pixels: sprite
// tints and order, a turn about x, image fills, texts, and the screenshot file itself.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include <filesystem>

#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/image_filter.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_context.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn::test {
namespace {

namespace fs = std::filesystem;

// A 200x100 screen (20 units wide, 10 tall: 10 pixels a unit) and a light grey sprite of one
// unit square (10x10 pixels on screen), written to disk as a PNG.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("brasslyn_render_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        lib = ContentLibrary::Empty();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        // 204 of 255 is 0.8, so a tint shows at four fifths of its value. The tests rely on this
        // when they multiply by grey.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 204, 204, 204, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / "grey.png").c_str()), 0);
        SDL_FreeSurface(s);
        lib->AddSprite({"grey", (dir / "grey.png").string(), 100, 100, {0.5f, 0.5f}, 100.0f});
        WorldOptions options;
        options.content = lib;
        world = std::make_unique<World>(options);
        // The same size as the device made below, so world positions map straight to the pixels
        // read back.
        world->input().SetScreenSize(200, 100);
        device = SdlRenderDevice::CreateOffscreen(200, 100, BRASSLYN_TEST_CONTENT "/fonts");
        ASSERT_NE(device, nullptr);
        // The context gets a plain pointer while the fixture keeps ownership, so the device has to
        // outlive the world's use of it.
        RenderContext::Of(*world).device = device.get();
        GameObject* cam = world->CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // The background has no red, which lets many of the checks tell drawn from empty by the
        // red channel alone.
        camera->backgroundColor = {0, 0, 0.2f, 1};
    }
    void TearDown() override {
        // The world goes first because its render context still points at the device.
        world.reset();
        device.reset();
        fs::remove_all(dir);
    }

    // Sprites with equal sorting order are drawn in the order they were made, so the order of
    // calls matters to a test where they overlap.
    SpriteRenderer* AddSprite(const std::string& name, Vec3 at, Color color, int order = 0) {
        GameObject* go = world->CreateGameObject(name);
        go->transform().SetLocalPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = world->content()->FindSprite("grey");
        r->color = color;
        r->sortingOrder = order;
        return r;
    }
    // x, y in screen pixels with y up.
    Color Pixel(int x, int y) { return device->ReadPixel(x, y); }

    fs::path dir;
    std::shared_ptr<ContentLibrary> lib;
    std::unique_ptr<World> world;
    std::unique_ptr<SdlRenderDevice> device;
    // Belongs to its game object in the world, so it must not be used after the world is reset.
    Camera* camera = nullptr;
};

// The tolerance of 0.02 is about 5 steps of 255, enough for rounding in 8-bit channels. Alpha is
// not compared.
void ExpectColor(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

TEST_F(RenderFixture, MaterialsTintTheSameGreySprite) {
    Material gold, steel;
    gold.color = {1.0f, 0.8f, 0.35f};
    steel.color = {0.36f, 0.42f, 0.55f};
    // The renderer is given the address of a local material, which therefore has to be alive when
    // the frame is drawn. At 10 pixels a unit from the centre at 100, x = -5 lands on pixel 50 and
    // x = 5 on pixel 150.
    AddSprite("Gold", {-5, 0}, Color::White())->material.asset = &gold;
    AddSprite("Steel", {5, 0}, {1, 1, 1, 1})->material.asset = &steel;
    RenderFrame(*world, *device);
    const float grey = 204 / 255.0f;
    ExpectColor(Pixel(50, 50), {grey * 1.0f, grey * 0.8f, grey * 0.35f}, "gold");
    ExpectColor(Pixel(150, 50), {grey * 0.36f, grey * 0.42f, grey * 0.55f}, "steel");
    ExpectColor(Pixel(100, 50), {0, 0, 0.2f}, "background between them");
}

// Red covers x from 95 to 105 and green from 100 to 110, so both lie under pixel 103. Green was
// made later, yet its lower order puts it beneath.
TEST_F(RenderFixture, SortingOrderThenHierarchyOrder) {
    AddSprite("RedHigh", {0, 0}, {1, 0, 0, 1}, 1);
    AddSprite("GreenLow", {0.5f, 0}, {0, 1, 0, 1}, 0);  // later in the hierarchy, lower order
    AddSprite("BlueHigh", {1, 0}, {0, 0, 1, 1}, 1);     // same order as red, later: on top of it
    RenderFrame(*world, *device);
    const float g = 204 / 255.0f;
    ExpectColor(Pixel(103, 50), {g, 0, 0}, "red over green");
    ExpectColor(Pixel(108, 50), {0, 0, g}, "blue over red");
}

TEST_F(RenderFixture, ATurnAboutXForeshortensTheSprite) {
    SpriteRenderer* r = AddSprite("Cylinder", {0, 0}, {1, 1, 1, 1});
    RenderFrame(*world, *device);
    EXPECT_GT(Pixel(100, 54).r, 0.5f) << "flat: 10 pixels tall";
    // The cosine of 60 degrees is 0.5, so the height shrinks from 45..55 to 47.5..52.5: row 51
    // stays covered and row 54 is uncovered. The width keeps its 95..105, which column 104 checks.
    r->transform().SetLocalEulerAngles({60, 0, 0});
    RenderFrame(*world, *device);
    EXPECT_GT(Pixel(100, 51).r, 0.5f);
    EXPECT_LT(Pixel(100, 54).r, 0.3f) << "turned 60 degrees: half as tall";
    EXPECT_GT(Pixel(104, 51).r, 0.5f) << "and as wide as before";
}

class UiRender : public RenderFixture {
  protected:
    // The base set-up has to run first, since it makes the world the canvas is created in. A
    // reference resolution equal to the screen makes one canvas unit one pixel.
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject* c = world->CreateGameObject("Canvas");
        c->AddComponent<RectTransform>();
        auto* canvas = c->AddComponent<Canvas>();
        canvas->referenceResolution = {200, 100};
        canvasObject = c;
    }
    // The image is a child of the canvas and sits centred on the screen unless a test moves it. It
    // has no sprite, so it draws as a plain box of its colour.
    Image* AddImage(Vec2 size, Color color) {
        GameObject* go = world->CreateGameObject("Image", &canvasObject->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* image = go->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Looks at red only, so it suits images tinted red or white over a background without red.
    bool Filled(int x, int y) { return Pixel(x, y).r > 0.5f; }
    GameObject* canvasObject = nullptr;
};

TEST_F(UiRender, HorizontalAndVerticalFillsCoverTheirShareInPixels) {
    Image* image = AddImage({200, 100}, {1, 0, 0, 1});
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        int insideX, insideY, outsideX, outsideY;
    };
    // The samples lie two pixels to either side of the expected edge. A quarter of 200 is 50,
    // giving 48 and 52 from the left or 152 and 148 from the right; 0.4 of 100 is 40, giving 38
    // and 42 from the bottom or 62 and 58 from the top.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 48, 50, 52, 50},  // left quarter: x < 50
        {FillMethod::Horizontal, 1, 0.25f, 152, 50, 148, 50},
        {FillMethod::Vertical, 0, 0.4f, 100, 38, 100, 42},  // bottom 40 rows
        {FillMethod::Vertical, 1, 0.4f, 100, 62, 100, 58},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        RenderFrame(*world, *device);
        EXPECT_TRUE(Filled(c.insideX, c.insideY)) << static_cast<int>(c.method) << " origin " << c.origin;
        EXPECT_FALSE(Filled(c.outsideX, c.outsideY)) << static_cast<int>(c.method) << " origin " << c.origin;
    }
    image->fillAmount = 0;
    RenderFrame(*world, *device);
    EXPECT_FALSE(Filled(10, 50)) << "nothing at zero";
}

TEST_F(UiRender, RadialFillSweepsClockwiseFromItsOrigin) {
    Image* image = AddImage({100, 100}, {1, 0, 0, 1});
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;  // from the top
    // Quadrant centres of the 100x100 box centred at (100, 50).
    const Vec2 topRight{125, 75}, bottomRight{125, 25}, bottomLeft{75, 25}, topLeft{75, 75};
    struct Case {
        float amount;
        bool clockwise;
        bool tr, br, bl, tl;
    };
    // Clockwise from the top, the quadrant centres lie at 0.125, 0.375, 0.625 and 0.875 of a full
    // turn. An amount of 0.5 therefore reaches the first two and 0.74 the first three, while 0.25
    // counter-clockwise reaches only the top left.
    const Case cases[] = {
        {0.25f, true, true, false, false, false}, {0.5f, true, true, true, false, false},
        {0.74f, true, true, true, true, false},   {0.25f, false, false, false, false, true},
        {1.0f, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        RenderFrame(*world, *device);
        auto at = [&](Vec2 p) { return Filled(static_cast<int>(p.x), static_cast<int>(p.y)); };
        EXPECT_EQ(at(topRight), c.tr) << c.amount << (c.clockwise ? " cw" : " ccw");
        EXPECT_EQ(at(bottomRight), c.br) << c.amount << (c.clockwise ? " cw" : " ccw");
        EXPECT_EQ(at(bottomLeft), c.bl) << c.amount << (c.clockwise ? " cw" : " ccw");
        EXPECT_EQ(at(topLeft), c.tl) << c.amount << (c.clockwise ? " cw" : " ccw");
    }
    // Just past the top on each side of the start: a sliver of 0.05 is on the right only.
    image->fillAmount = 0.05f;
    image->fillClockwise = true;
    RenderFrame(*world, *device);
    // This pixel is 3 right of the centre and 45 above it, about 4 degrees past the top, and 0.05
    // of a turn is 18 degrees. Its mirror image at 97 would be reached only at the very end of the
    // sweep.
    EXPECT_TRUE(Filled(103, 95));
    EXPECT_FALSE(Filled(97, 95));
}

// A 40x40 picture: a red frame 8 pixels wide around a green middle.
const Sprite* FramedSprite(ContentLibrary& lib, const fs::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // 24 is the 40 of the whole picture less 8 on each side.
    SDL_Rect middle{8, 8, 24, 24};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (dir / "framed.png").c_str());
    SDL_FreeSurface(s);
    lib.AddSprite({"framed", (dir / "framed.png").string(), 40, 40, {0.5f, 0.5f}, 100.0f});
    return lib.FindSprite("framed");
}

TEST_F(UiRender, SlicedImagesKeepTheirCornersAndFittedOnesTheirAspect) {
    Image* image = AddImage({200, 100}, Color::White());
    image->sprite = FramedSprite(*lib, dir);
    // Asks for low green as well, so that neither the picture's green middle nor a white pixel
    // passes for the frame.
    auto red = [&](int x, int y) { return Pixel(x, y).r > 0.5f && Pixel(x, y).g < 0.5f; };
    RenderFrame(*world, *device);
    EXPECT_TRUE(red(30, 50)) << "stretched five times: the frame is 40 pixels wide";

    // The border is now drawn at its own size: x = 4 lies within its 8 pixels and x = 12 does not.
    // At the top it takes rows 92 to 100, hence the samples at 96 and 88.
    image->sliceBorder = {8, 8};
    RenderFrame(*world, *device);
    EXPECT_TRUE(red(4, 50)) << "sliced: the frame keeps its 8 pixels";
    EXPECT_FALSE(red(12, 50));
    EXPECT_TRUE(red(100, 96)) << "top edge";
    EXPECT_FALSE(red(100, 88));

    image->fillMethod = FillMethod::Horizontal;  // a sliced bar grows with its rounded end
    // Half of 200 makes the bar 100 wide, so its right border lies at 92 to 100: 96 is in it and
    // 90 is before it.
    image->fillAmount = 0.5f;
    RenderFrame(*world, *device);
    EXPECT_TRUE(red(96, 50)) << "the right end of a half-filled sliced bar";
    EXPECT_FALSE(red(90, 50));
    EXPECT_FALSE(Filled(110, 50)) << "beyond the fill";

    // Fill and slicing are switched off again so that only the aspect matters. The square picture
    // becomes 100 by 100, from x = 50 to 150, and its frame grows to 8 * 100 / 40 = 20 pixels,
    // which puts x = 60 in its middle.
    image->fillMethod = FillMethod::None;
    image->sliceBorder = {0, 0};
    image->preserveAspect = true;
    RenderFrame(*world, *device);
    EXPECT_FALSE(Filled(30, 50)) << "a square picture in a wide box leaves the sides empty";
    EXPECT_TRUE(red(60, 50)) << "its left edge at x = 50";
    EXPECT_FALSE(red(100, 50)) << "and a green middle";
}

TEST_F(UiRender, GroupAlphaMultipliesAndTextIsDrawnAndCached) {
    Image* image = AddImage({200, 100}, {1, 1, 1, 1});
    auto* outer = image->gameObject().AddComponent<CanvasGroup>();
    // Half of white plus half of the background's (0, 0, 0.2) gives the expected (0.5, 0.5, 0.6).
    // The group sits on the image's own object, so it fades that image too.
    outer->alpha = 0.5f;
    RenderFrame(*world, *device);
    ExpectColor(Pixel(10, 10), {0.5f, 0.5f, 0.6f}, "half white over the dark blue background");

    // Black behind the label lets the white text stand out, and the full alpha undoes the fade,
    // which would also reach the label as a child.
    image->color = {0, 0, 0, 1};
    outer->alpha = 1;
    GameObject* label = world->CreateGameObject("Label", &image->transform());
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    auto* text = label->AddComponent<Text>();
    text->text = "███";  // full blocks: solid glyphs, UTF-8
    text->fontSize = 40;
    RenderFrame(*world, *device);
    EXPECT_GT(Pixel(100, 50).r, 0.9f) << "white text in the middle";
    EXPECT_LT(Pixel(5, 50).r, 0.1f) << "black image at the edge";
    // Read after the label's first frame, when its text is already in the cache, so the three
    // further frames have nothing new to add.
    size_t cached = device->cachedTexts();
    for (int i = 0; i < 3; ++i) RenderFrame(*world, *device);
    EXPECT_EQ(device->cachedTexts(), cached) << "an unchanged text is not rendered again";
}

TEST_F(UiRender, AScreenshotFileHasTheDrawnColours) {
    AddSprite("Sprite", {-5, 0}, {0, 1, 0, 1});
    Image* image = AddImage({50, 50}, {1, 0, 0, 1});
    // Moves the image 50 pixels right of the centre, to x from 125 to 175, clear of the sprite at
    // 50.
    image->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    RenderFrame(*world, *device);
    std::string file = (dir / "shot.png").string();
    ASSERT_EQ(device->SavePng(file), "");
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // A fixed pixel format puts red, green and blue at known bits, whatever layout the loaded file
    // came in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 200);
    ASSERT_EQ(shot->h, 100);
    // Rows in the file count down from the top, unlike those of Pixel, so y = 5 here is near the
    // upper edge.
    auto at = [&](int x, int yFromTop) {
        Uint32 p = static_cast<Uint32*>(shot->pixels)[yFromTop * (shot->pitch / 4) + x];
        return Color{((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f};
    };
    ExpectColor(at(50, 50), {0, 204 / 255.0f, 0}, "green sprite at the left");
    ExpectColor(at(150, 50), {1, 0, 0}, "red image at the right");
    ExpectColor(at(100, 5), {0, 0, 0.2f}, "background at the top");
    SDL_FreeSurface(shot);
}

TEST_F(RenderFixture, FiltersShowOnlyWhereTheDeviceCanDrawThem) {
    GameObject& cam = camera->gameObject();
    auto* snow = cam.AddComponent<SnowFilter>();
    EXPECT_TRUE(snow->allowShow());
    snow->Show(true);
    EXPECT_TRUE(snow->enabled());
    snow->Show(false);
    EXPECT_FALSE(snow->enabled());

    // The filter must be added after the device is taken away, because it decides on being made
    // whether it can show. The snow above was made with a device and could be switched on and off.
    RenderContext::Of(*world).device = nullptr;  // as a headless run without a renderer
    auto* rain = cam.AddComponent<RainFilter>();
    EXPECT_FALSE(rain->allowShow());
    EXPECT_FALSE(rain->enabled()) << "it switches itself off when made";
    rain->Show(true);
    EXPECT_FALSE(rain->enabled());
}

TEST_F(RenderFixture, FogDarkensAndVeilsTheWholeScreen) {
    auto* fog = camera->gameObject().AddComponent<FogFilter>();
    fog->Show(true);
    // Black leaves no red of its own, so red found at the two corners and the centre comes from
    // the fog.
    camera->backgroundColor = {0, 0, 0, 1};
    RenderFrame(*world, *device);
    for (Vec2 p : {Vec2{5, 5}, Vec2{100, 50}, Vec2{195, 95}}) EXPECT_GT(Pixel(int(p.x), int(p.y)).r, 0.1f);
}

TEST_F(RenderFixture, ParticlesComeFromAFixedPool) {
    GameObject* go = world->CreateGameObject("Confetti");
    auto* fx = go->AddComponent<ParticleEmitter>();
    // The pool's size and the burst are set before Play, which emits at once: of 25 particles 10
    // find room.
    fx->maxParticles = 10;
    fx->burst = 25;
    fx->lifetime = {0.5f, 0.5f};
    fx->Play();
    EXPECT_EQ(fx->aliveCount(), 10) << "a burst beyond the pool is dropped";
    // Half a second is 30 fixed steps, so the particles are still there after 29 and go on the
    // next.
    for (int i = 0; i < 29; ++i) world->StepFixed();
    EXPECT_EQ(fx->aliveCount(), 10);
    world->StepFixed();
    EXPECT_EQ(fx->aliveCount(), 0) << "all gone after their half second";
}

// Bursts of different lifetimes, the later one shorter: each leaves when its own time is up, and
// an emitter that emptied starts its time again for the next burst.
TEST_F(RenderFixture, ParticlesLeaveWhenTheirOwnTimeIsUp) {
    auto* fx = world->CreateGameObject("Smoke")->AddComponent<ParticleEmitter>();
    fx->maxParticles = 20;
    // Without a burst of its own the emitter makes only what the Emit calls ask for, which keeps
    // the counts exact.
    fx->burst = 0;
    fx->lifetime = {0.5f, 0.5f};  // 30 frames
    fx->Emit(4);
    std::vector<int> alive;
    for (int frame = 1; frame <= 40; ++frame) {
        if (frame == 10) {
            // A lifetime applies to particles emitted from now on; the four already flying keep
            // their 30 frames.
            fx->lifetime = {0.2f, 0.2f};  // 12 frames: gone before the first burst
            fx->Emit(3);
        }
        world->StepFixed();
        // Recorded after the step, so frame n is found at index n - 1.
        alive.push_back(fx->aliveCount());
    }
    // A particle made between frames ages from the next frame on.
    EXPECT_EQ(alive[8], 4);   // frame 9
    EXPECT_EQ(alive[9], 7);   // frame 10: both bursts
    EXPECT_EQ(alive[19], 7);  // frame 20
    // Emitted just before frame 10 is stepped, the short burst counts frames 10 to 21 as its
    // twelve.
    EXPECT_EQ(alive[20], 4);  // frame 21: the short burst's 12 frames are up
    EXPECT_EQ(alive[28], 4);  // frame 29
    EXPECT_EQ(alive[29], 0);  // frame 30: the long one's 30 too
    // The lifetime was still the short one. The emitter has stood empty since frame 30, and these
    // two must get a full 30 frames from here, not from an older start.
    fx->lifetime = {0.5f, 0.5f};
    fx->Emit(2);
    for (int i = 0; i < 29; ++i) world->StepFixed();
    EXPECT_EQ(fx->aliveCount(), 2) << "a burst after the emitter emptied lives its whole time";
    world->StepFixed();
    EXPECT_EQ(fx->aliveCount(), 0);
}

}  // namespace
}  // namespace brasslyn::test
