#pragma once
// Invites the player into the machine-gun mode once it is unlocked.
#include "engine/ui/selectable.h"
#include "game/ui/screen_base.h"

namespace brasslyn {

class PopupNewModeUnlock : public PopupBase {
    BRASSLYN_CLASS(PopupNewModeUnlock, PopupBase)
  public:
    template <class V>
    void Reflect(V&) {}
    static constexpr int kMachineGunScene = 3;

    // Loads the machine-gun mode.
    void OnPlayNow();
    // Closes without playing.
    void OnBtnCloseClick();
};

}  // namespace brasslyn
