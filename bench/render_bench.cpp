// A frame of a busy scene drawn with the software renderer at 1280x720: 200 sprites (the Glock
// body, under four materials, turned a little), 40 UI images and 20 texts. Google Benchmark reports
// the median of the five repetitions.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_context.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace brasslyn {
namespace {

void BM_RenderBusyFrame(benchmark::State& state) {
    auto content = bench::ShippedContent();
    WorldOptions options;
    options.content = content;
    World world(options);
    world.input().SetScreenSize(1280, 720);
    auto device = SdlRenderDevice::CreateOffscreen(1280, 720, BRASSLYN_BENCH_CONTENT "/fonts");
    if (!device) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // The context gets a bare pointer while the unique_ptr above keeps ownership, so the device
    // must stay alive for every draw below.
    RenderContext::Of(world).device = device.get();
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();

    const Sprite* body = content->FindSprite("art/handguns/Glock/body");
    const Sprite* button = content->FindSprite("ui/button");
    // Sprites keep pointers into this array, so it has to outlive the last RenderFrame call and
    // must not move.
    Material materials[4];
    const Color tints[4] = {
        {1, 0.8f, 0.35f}, {0.36f, 0.42f, 0.55f}, {0.55f, 0.6f, 0.35f}, {0.3f, 0.3f, 0.3f}};
    for (int i = 0; i < 4; ++i) materials[i].color = tints[i];
    for (int i = 0; i < 200; ++i) {
        GameObject* go = world.CreateGameObject("Sprite");
        // Twenty columns 0.8 apart and ten rows 0.9 apart. Sprite 199 is column 19, row 9, which
        // puts it at (7.2, 4.1).
        go->transform().SetLocalPosition({-8.0f + (i % 20) * 0.8f, -4.0f + (i / 20) * 0.9f, 0});
        // The remainder is taken before the subtraction, so angles run from -20 to 19 degrees: i =
        // 3 gives 21 - 20 = 1, and i = 6 gives 2 - 20 = -18.
        go->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 7 % 40 - 20)});
        go->transform().SetLocalScale({0.3f, 0.3f, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = body;
        r->material.asset = &materials[i % 4];
        // Cycles of four materials and three orders repeat together only after 12 sprites, so
        // neighbours in creation order differ in both.
        r->sortingOrder = i % 3;
    }
    GameObject* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        GameObject* go = world.CreateGameObject("Image", &canvasObject->transform());
        auto* box = go->AddComponent<RectTransform>();
        // Ten images a row, four rows: image 39 lands at (820, 200).
        box->SetAnchoredPosition({-800.0f + (i % 10) * 180.0f, -400.0f + (i / 10) * 200.0f});
        box->SetSizeDelta({160, 60});
        auto* image = go->AddComponent<Image>();
        image->sprite = button;
        image->color = {0.3f, 0.5f, 0.8f, 0.9f};
        if (i < 20) {
            GameObject* label = world.CreateGameObject("Label", &go->transform());
            label->AddComponent<RectTransform>()->SetSizeDelta({160, 60});
            auto* text = label->AddComponent<Text>();
            text->text = "Button " + std::to_string(i);
            text->fontSize = 28;
        }
    }
    world.StepFixed();
    RenderFrame(world, *device);  // loads the textures and renders the texts once
    // The world is not stepped in here, so every iteration draws the same scene and the time is
    // RenderFrame's alone.
    for (auto _ : state) {
        RenderFrame(world, *device);
        // Makes the compiler treat memory as read here, so writes made by the drawing cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brasslyn
