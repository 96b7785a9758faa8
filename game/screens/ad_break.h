#pragma once
// The in-game screens' one door to the ad policy: an interstitial at a named break, then the
// continuation; the medium rectangle of the reload panel. Without an ad component in the scene the
// continuation runs at once, as it does when no ad is shown.
#include <functional>

namespace brasslyn {

void ShowAdBreak(const char* placement, std::function<void()> done);
void ShowMediumRectangle();
void HideMediumRectangle();
// AdsManager.isFirstShoot: set by every shot, cleared by the HUD, the challenge and the home button.
bool IsFirstShoot();
void SetFirstShoot(bool value);

}  // namespace brasslyn
