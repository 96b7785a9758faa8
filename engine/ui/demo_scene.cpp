/*
 * Handles the test scene's button and toggle and turns one part over time; a reference that yields
 * null is skipped, so the scene may leave parts out.
 */
#include "engine/ui/demo_scene.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/ui/ui_handlers.h"

namespace brasslyn {

BRASSLYN_REGISTER(DemoScene)
BRASSLYN_UI_HANDLER(DemoScene, OnBtnClickClick)
BRASSLYN_UI_HANDLER(DemoScene, OnToggleSnow)

void DemoScene::OnBtnClickClick() {
    ++clicks;
    Debug::Log("demo: click {}", clicks);
    if (Text* t = label.get()) t->text = "Clicks: " + std::to_string(clicks);
}

void DemoScene::OnToggleSnow(bool isOn) {
    if (SnowFilter* s = snow.get()) s->Show(isOn);
}

void DemoScene::Update() {
    if (Transform* t = swing.get()) {
        // Taken from the total time, not added up per frame: at 90 degrees per second, 2 seconds
        // give 180.
        float angle = world().time().time() * swingDegreesPerSecond;
        t->SetLocalEulerAngles({angle, 0, 0});
    }
}

}  // namespace brasslyn
