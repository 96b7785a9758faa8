#pragma once
// The machine-gun screens' calls into the scene: their UI manager, the machine-gun catalogue, and
// the gun side (the player's machine gun, its touch dispatcher, its reload). Kept in one place so
// each screen reads the same and a missing manager is handled once.
#include <string>

namespace brasslyn {

class GunMachineAsset;
struct GunMachineData;
class UIManagerMachine;
class World;

UIManagerMachine* MachineUi(World& world);
// The machine-gun catalogue of the data registry, or nothing (logged).
const GunMachineAsset* MachineCatalogue(World& world);

// Player.SetGun(GunMachineData): the gun is made from the record and put on screen.
void SetMachineGun(World& world, const GunMachineData& data);
// Player.ClearGunmAchine(): the gun goes and its sound effects stop.
void ClearMachineGun(World& world);
// InputManagerMachine.SetActive: touches and tilt reach the gun only while it is on.
void SetMachineGunTouches(World& world, bool active);
// The player's machine gun starts its reload (gunClip.OnReload()).
void ReloadMachineGun(World& world);

// "machinegun_selected" with "guns" = gunName.
void LogMachineGunSelected(World& world, const std::string& gunName);

}  // namespace brasslyn
