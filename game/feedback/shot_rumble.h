#pragma once
// How each gun's shot feels in the hands: the strength of the game controller's two motors (the
// low-frequency one gives weight, the high-frequency one a sharp edge) and the pulse's length, by
// gun and so mostly by calibre: a derringer's sharp snap, a .50 AE's heavy kick, a 9 mm's short
// buzz. A belt gun's row is held: each shot's rumble lasts until the next shot is due, so a held
// trigger rumbles without a gap and the rumble ends with the last shot. Authored in
// content/data/feedback/ShotRumble.json; a phone's single motor plays the stronger of the two.
#include <vector>

#include "engine/content/data_asset.h"
#include "game/data/gun_type.h"
#include "platform/device.h"

namespace brasslyn {

class World;

struct ShotRumble {
    GunType gunType = GunType::Astra_900_gold;
    float low = 0.44f;
    float high = 0.44f;
    float seconds = 0.04f;
    bool held = false;
    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("low", low);
        v("high", high);
        v("seconds", seconds);
        v("held", held);
    }
};

class ShotRumbleAsset : public DataAsset {
    BRASSLYN_CLASS(ShotRumbleAsset, DataAsset)
  public:
    template <class V>
    void Reflect(V& v) {
        v("shots", shots);
    }
    std::vector<ShotRumble> shots;
    const ShotRumble* Find(GunType type) const;
};

// A held row's rumble outlasts the fire interval by this much, so frame-rate jitter between two
// shots of a held trigger leaves no gap.
constexpr float kHeldRumbleMargin = 0.05f;

// The pulse of one shot of `type`, whose fire rate (the least time between two shots) holds a
// held row's rumble; the medium impact when the table has no row for the gun.
HapticPulse ShotPulse(World& world, GunType type, float fireRate);

}  // namespace brasslyn
