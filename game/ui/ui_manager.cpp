#include "game/ui/ui_manager.h"

#include "engine/core/register.h"
#include "engine/persist/storage.h"

namespace brasslyn {

BRASSLYN_REGISTER(UIManager)
BRASSLYN_REGISTER(UIManagerMachine)

class ScreenSelect;
class ScreenTutorial;
class McScreenSelect;

namespace {
// The first screens are looked up by name, so the framework does not depend on the screens.
ScreenBase* Registered(std::map<std::string, Ref<ScreenBase>>& screens, const char* name) {
    auto it = screens.find(name);
    if (it == screens.end() || !it->second) {
        Debug::LogError("Invalid screen {}", name);
        return nullptr;
    }
    return it->second.get();
}
}  // namespace

void UIManager::Start() {
    OnInit();
    Preferences& prefs = Storage::Of(world()).prefs();
    if (prefs.GetInt("Full_Tutorial", 0) != 0) {
        if (ScreenBase* s = Registered(dicScreens, "ScreenSelect")) s->OnShow();
    } else {
        if (ScreenBase* s = Registered(dicScreens, "ScreenTutorial")) s->OnShow();
        prefs.SetInt("Full_Tutorial", 1);
    }
}

void UIManagerMachine::Start() {
    SetPortraitOrientation();
    OnInit();
    if (ScreenBase* s = Registered(dicScreens, "McScreenSelect")) s->OnShow();
}

// A canvas that expands keeps the rectangle its layout was drawn on (1920 x 1080): turned to
// portrait, the whole of it would fit only at half the size on a landscape window. Matching width
// and height halfway, the turn changes nothing but the stored numbers.
void UIManagerMachine::SetPortraitOrientation() {
    if (canvasScaler && canvasScaler->scaleMode != CanvasScaleMode::Expand)
        canvasScaler->referenceResolution = {1080, 1920};
}

}  // namespace brasslyn
