/*
 * On start, shows or lifts the machine-gun lock according to the player's profile, and loads a
 * mode's scene when its button is pressed. Both buttons go through OpenMode, where one stored flag
 * per mode separates the first opening, which loads at once, from later ones, which load from the
 * ad break's callback.
 */
#include "game/screens/screen_menu.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/persist/storage.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_handlers.h"
#include "game/data/data_user.h"
#include "game/screens/screen_calls.h"
#include "game/services/analytics_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(ScreenMenu)
BRASSLYN_UI_HANDLER(ScreenMenu, OnGun4Mode)
BRASSLYN_UI_HANDLER(ScreenMenu, OnGun8Mode)

void ScreenMenu::Start() {
    bool unlocked = IsUnlockMachineMode();
    if (lockPanel) lockPanel->SetActive(!unlocked);
    // The lock lies on the card itself: the card takes no touch while the mode is locked.
    if (Button* card = machineGunbtn ? machineGunbtn->GetComponent<Button>() : nullptr)
        card->interactable = unlocked;
    Preferences& prefs = Storage::Of(world()).prefs();
    // The stored "new" key makes the unlock event a one-time log: it is written on the first start
    // that finds the mode unlocked.
    if (unlocked && !prefs.HasKey("new")) {
        prefs.SetInt("new", 1);
        prefs.Flush();
        if (AnalyticsManager* analytics = AnalyticsManager::instance(world())) analytics->LogUnlockNewMode();
    }
}

bool ScreenMenu::IsUnlockMachineMode() const {
    DataUser* user = CurrentProfile(world());
    // Without a profile the mode counts as locked.
    return user && user->IsUnlockMachineMode();
}

void ScreenMenu::OnGun4Mode() {
    OpenMode("first_op", 2, "handgun");
}

void ScreenMenu::OnGun8Mode() {
    OpenMode("first_op_mc", 3, "machinegun");
}

void ScreenMenu::OpenMode(const char* firstKey, int buildIndex, const char* modeName) {
    // Logged before any ad has closed.
    if (AnalyticsManager* analytics = AnalyticsManager::instance(world())) analytics->LogPlayMode(modeName);
    Preferences& prefs = Storage::Of(world()).prefs();
    // The callback holds the world, not this component, so it does not need the menu to still
    // exist when it runs.
    World* w = &world();
    if (prefs.GetInt(firstKey, 0) == 0) {
        prefs.SetInt(firstKey, 1);
        w->scenes().LoadScene(buildIndex);
    } else {
        ShowAdBreak(world(), "oepn_handgun", [w, buildIndex] { w->scenes().LoadScene(buildIndex); });
    }
}

}  // namespace brasslyn
