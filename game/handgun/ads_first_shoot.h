#pragma once
// Stand-in for AdsManager.isFirstShoot until the ad services land: every shot sets it, and the
// HUD's bullet counter reads and clears it to open the reload panel once. Kept per world.
namespace brasslyn {

struct AdsFirstShoot {
    bool isFirstShoot = false;
};

}  // namespace brasslyn
