#pragma once
// The calls the handgun-mode screens make into the ad policy, the profile, the catalogue and the
// click sound, kept in one place so every screen reads the same and a missing manager is handled
// once.
#include <functional>
#include <string>

namespace brasslyn {

class DataUser;
class GunAsset;

// An interstitial at a break; done runs exactly once, after the ad or at once when the scene has
// no ad policy.
void ShowAdBreak(const std::string& placement, std::function<void()> done);
// A rewarded ad; earned runs only when the reward is earned (never without an ad policy).
void ShowRewardedAd(const std::string& placement, std::function<void()> earned);
void PlayClickSound();
// The profile and the handgun catalogue of the data registry, or nothing (logged).
DataUser* CurrentProfile();
const GunAsset* HandgunCatalogue();

}  // namespace brasslyn
