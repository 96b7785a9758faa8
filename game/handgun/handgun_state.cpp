// What the handgun simulation adds to --state-out: the player's settings and the gun on screen.
#include "engine/core/world.h"
#include "engine/scenario/state_dump.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/player.h"

namespace brasslyn {

namespace {

// Writes nothing when the scene has no player. Otherwise the settings always go out, and the gun's
// record depends on whether a handgun is held.
void DumpHandgun(World& world, nlohmann::ordered_json& state) {
    Player* player = world.FindObjectOfType<Player>(true);
    if (!player) return;
    state["player"] = {{"isEffect", player->isEffect},
                       {"isFlash", player->isFlash},
                       {"isReload", player->isReload},
                       {"isShake", player->isShake},
                       {"gunType", EnumName(player->gunType)}};
    GunController* gun = player->gunControler.get();
    if (!gun) {
        // Null is written only if no other participant has already filled the key, so the result
        // doesn't depend on which of them runs first.
        if (!state.contains("gun")) state["gun"] = nullptr;  // a machine gun may be on screen
        return;
    }
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    // An empty reference still gets an entry, so positions in the dump match those in the gun's
    // own list.
    for (const Ref<GunElement>& element : gun->gunElementList)
        parts.push_back(element ? element->Class().name : std::string("(missing)"));
    state["gun"] = {{"gunType", EnumName(gun->gundata.gunType)},
                    {"bulletCount", gun->bulletCount},
                    {"gunElementList", std::move(parts)}};
}

// Initialising this constant runs the lambda, which adds the dump function to the participants
// without any explicit call.
const bool kRegistered = [] {
    Participants().state.push_back(DumpHandgun);
    return true;
}();

}  // namespace

}  // namespace brasslyn
