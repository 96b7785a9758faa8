#pragma once
// A world with one canvas at the reference resolution (1920x1080, so one reference pixel is one
// screen pixel) and helpers that add layout boxes and widgets under it.
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace brasslyn::test {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldOptions options;
        options.content = ContentLibrary::Empty();
        world = std::make_unique<World>(options);
        world->input().SetScreenSize(1920, 1080);
        canvasObject = world->CreateGameObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A box of size at pos from the centre of parent (the canvas when null).
    RectTransform* Box(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = world->CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        auto* box = go->AddComponent<RectTransform>();
        box->SetAnchoredPosition(pos);
        box->SetSizeDelta(size);
        return box;
    }
    Button* AddButton(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject& go = Box(name, pos, size, parent)->gameObject();
        auto* image = go.AddComponent<Image>();
        auto* button = go.AddComponent<Button>();
        button->targetGraphic = image;
        return button;
    }
    // A tap through the input queue, as the backend would deliver it.
    void Tap(Vec2 screen, Vec2 releaseAt = {-1, -1}) {
        world->input().QueuePointerDown(screen);
        world->StepFixed();
        world->input().QueuePointerUp(releaseAt.x < 0 ? screen : releaseAt);
        world->StepFixed();
    }

    std::unique_ptr<World> world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace brasslyn::test
