// The UI's own cost in a frame like a touch frame of the game: a canvas of twelve panels of
// twenty-four buttons (an image and a label each, lined up by layout groups; about 600 boxes),
// then per frame a press or a release, the world step, two more touch tests (a gun part's and the
// input's pointer-over-UI) and one drawing to the null device. Three cases: nothing changes; one panel
// slides (its boxes are placed again); one button is shown and hidden in turn (the lists are
// made again). Reports the frame, the boxes placed and the lists made a frame, and the heap
// allocations a frame (the goal is 0). Run with --benchmark_filter=UiFrame.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/recording_render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace brasslyn {
namespace {

enum UiCase { kStill, kPanelSlides, kButtonToggles };

RectTransform* AddBox(World& world, const std::string& name, Transform& parent, Vec2 at, Vec2 size) {
    GameObject* go = world.CreateGameObject(name, &parent);
    auto* box = go->AddComponent<RectTransform>();
    box->SetAnchoredPosition(at);
    box->SetSizeDelta(size);
    return box;
}

void BM_UiFrame(benchmark::State& state) {
    World world;
    world.input().SetScreenSize(1280, 720);
    RecordingRenderDevice device(1280, 720);
    GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    RectTransform* firstPanel = nullptr;
    GameObject* toggled = nullptr;
    for (int p = 0; p < 12; ++p) {
        RectTransform* panel = AddBox(world, "Panel " + std::to_string(p), root->transform(),
                                      {-800.0f + 145 * p, 0}, {140, 1000});
        panel->gameObject().AddComponent<Image>();
        auto* column = panel->gameObject().AddComponent<LayoutGroup>();
        column->spacing = 2;
        if (!firstPanel) firstPanel = panel;
        for (int b = 0; b < 24; ++b) {
            RectTransform* cell =
                AddBox(world, "Button " + std::to_string(b), panel->transform(), {}, {130, 38});
            auto* image = cell->gameObject().AddComponent<Image>();
            cell->gameObject().AddComponent<Button>()->targetGraphic = image;
            RectTransform* label = AddBox(world, "Label", cell->transform(), {}, {120, 30});
            label->gameObject().AddComponent<Text>()->text = "Button " + std::to_string(b);
            if (p == 5 && b == 12) toggled = &cell->gameObject();
        }
    }
    UiSystem& ui = UiSystem::Of(world);
    const auto which = static_cast<UiCase>(state.range(0));
    Vec2 touch{640, 360};
    auto frame = [&](int i) {
        if (which == kPanelSlides)
            firstPanel->SetAnchoredPosition({firstPanel->anchoredPosition().x, static_cast<float>(i % 100)});
        if (which == kButtonToggles) toggled->SetActive(i % 2 == 0);
        if (i % 2 == 0)
            world.input().QueuePointerDown(touch);
        else
            world.input().QueuePointerUp(touch);
        world.StepFixed();
        ui.HitTest(touch);
        ui.IsPointerOverUi(touch);
        ui.Draw(device);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm up: every list at its working size
    int64_t builds = ui.listBuilds(), placed = ui.boxesPlaced();
    long long before = bench::AllocationCount();
    int frames = 0;
    for (auto _ : state) frame(frames++);
    long long allocations = bench::AllocationCount() - before;
    double n = std::max(1, frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["boxes_placed_per_frame"] = static_cast<double>(ui.boxesPlaced() - placed) / n;
    state.counters["list_builds_per_frame"] = static_cast<double>(ui.listBuilds() - builds) / n;
}
BENCHMARK(BM_UiFrame)
    ->ArgName("case")
    ->Arg(kStill)
    ->Arg(kPanelSlides)
    ->Arg(kButtonToggles)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brasslyn
