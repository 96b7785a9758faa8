// What the machine-gun simulation adds to --state-out: the machine gun on screen, if any.
#include "engine/core/world.h"
#include "engine/scenario/state_dump.h"
#include "game/handgun/player.h"
#include "game/machinegun/gun_controller_machine.h"

namespace brasslyn {

namespace {

// Adds a "gun" entry to the state dump with the gun's type, rounds left and part class names.
// Without a player, or with no machine gun active in the scene, the key is left out altogether. An
// empty part reference is written as "(missing)", so the other parts keep their positions in the
// list.
void DumpMachineGun(World& world, nlohmann::ordered_json& state) {
    Player* player = world.FindObjectOfType<Player>(true);
    GunControllerMachine* gun = player ? player->gunControllerMachine.get() : nullptr;
    if (!gun || !gun->gameObject().activeInHierarchy()) return;
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const Ref<GunElementMachine>& element : gun->gunElementList)
        parts.push_back(element ? element->Class().name : std::string("(missing)"));
    state["gun"] = {{"gunType", EnumName(gun->gundata.gunType)},
                    {"bulletCount", gun->bulletCount},
                    {"gunElementList", std::move(parts)}};
}

// Initialising this constant is what registers the dump, so no other code has to call it; the
// returned true only gives the constant a value.
const bool kRegistered = [] {
    Participants().state.push_back(DumpMachineGun);
    return true;
}();

}  // namespace

}  // namespace brasslyn
