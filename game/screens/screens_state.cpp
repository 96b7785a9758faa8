// What the screens add to --state-out: the names of the screens and popups on show.
#include "engine/core/world.h"
#include "engine/scenario/state_dump.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/ui_manager.h"

namespace brasslyn {

namespace {

// Both managers have the same list names but are used here as separate types, hence the template.
// A popup counts as shown when its canvas group blocks raycasts, so one without a canvas group is
// not listed.
template <class Manager>
void AddShown(Manager& ui, nlohmann::ordered_json& screens, nlohmann::ordered_json& popups) {
    for (const Ref<ScreenBase>& s : ui.arrScreens)
        if (s && s->isShowing) screens.push_back(s->GetName());
    for (const Ref<PopupBase>& p : ui.arrPopups)
        if (p && p->canvasGroup && p->canvasGroup->blocksRaycasts) popups.push_back(p->GetName());
    // Tested by its own isShow flag and listed under its class name, not its object name.
    if (PopupInternetConnection* net = ui.popupInternetConnection.get(); net && net->isShow)
        popups.push_back(net->Class().name);
}

// Both arrays are written even when neither manager exists, so a reader finds empty lists instead
// of missing keys.
void DumpScreens(World& world, nlohmann::ordered_json& state) {
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    nlohmann::ordered_json popups = nlohmann::ordered_json::array();
    if (UIManager* ui = world.FindObjectOfType<UIManager>(true)) AddShown(*ui, screens, popups);
    if (UIManagerMachine* ui = world.FindObjectOfType<UIManagerMachine>(true)) AddShown(*ui, screens, popups);
    state["screens"] = std::move(screens);
    state["popups"] = std::move(popups);
}

const bool kRegistered = [] {
    Participants().state.push_back(DumpScreens);
    return true;
}();

}  // namespace

}  // namespace brasslyn
