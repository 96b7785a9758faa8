#pragma once
// The calls the screens of both modes make into the ad policy, the profile, the catalogue and the
// click sound, kept in one place so every screen reads the same and a missing manager is handled
// once.
#include <functional>
#include <string>

namespace brasslyn {

class DataUser;
class GunAsset;
class World;

// An interstitial at a break; done runs exactly once, after the ad or at once when the scene has
// no ad policy.
void ShowAdBreak(World& world, const std::string& placement, std::function<void()> done);
// A rewarded ad; earned runs only when the reward is earned (never without an ad policy).
void ShowRewardedAd(World& world, const std::string& placement, std::function<void()> earned);
// The medium rectangle of the reload panel.
void ShowMediumRectangle(World& world);
void HideMediumRectangle(World& world);
// AdsManager.isFirstShoot: set by every shot, cleared by the HUD, the challenge and the home button.
bool IsFirstShoot(World& world);
void SetFirstShoot(World& world, bool value);
void PlayClickSound(World& world);
// The profile and the handgun catalogue of the data registry, or nothing (logged).
DataUser* CurrentProfile(World& world);
const GunAsset* HandgunCatalogue(World& world);

}  // namespace brasslyn
