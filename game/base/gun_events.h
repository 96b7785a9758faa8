#pragma once
// What a gun (handgun or machine gun) announces as it is worked. The guns are models that know no
// screens: they invoke these events, and the HUD, the challenge clock and the ad pacing listen
// while they are enabled. One hub per world: World::Service<GunEvents>().
#include <cstdint>

#include "engine/core/event.h"

namespace brasslyn {

enum class GunType : int32_t;  // game/data/gun_type.h

struct GunEvents {
    Event<int> shot;                 // the gun fired; argument: rounds left after the shot
    Event<int> roundsChanged;        // the counter the HUD shows
    Event<bool> reloadChanged;       // a round chambered (true) or the chamber emptied (false)
    Event<> reloadShown;             // the gun asks the player to reload
    Event<bool> lockChanged;         // the safety went on (true) or off (false)
    Event<> lockShown;               // the gun asks the player to take the safety off
    Event<> firstShot;               // the first shot since the gun was put on screen
    Event<> triggerFired;            // a shot passed the firing rule, before the gun moves or counts it
    Event<> flashShown;              // the shot's screen flash (only while the flash setting is on)
    Event<GunType> shootShown;       // the shooting view opened with this gun
    Event<bool> lockTriggerChanged;  // the derringer's barrel latch opened (true) or closed (false)
    Event<> lockTriggerShown;        // the gun asks the player to work its barrel latch
    Event<> reloadHidden;            // a reload ended: the reload prompt goes away
    Event<bool> fireEnabled;         // the fire button may fire (true) or greys out (false)
    Event<> fireHeld;                // the fire button was pressed while enabled (the fire hint goes away)
};

}  // namespace brasslyn
