#pragma once
// The machine-gun scene's remove-ads offer: the handgun scene's popup under the machine-gun
// scene's class name (its layout binds to this name).
#include "game/screens/popup_remove_ads.h"

namespace brasslyn {

class McPopupRemoveAds : public PopupRemoveAds {
    BRASSLYN_CLASS(McPopupRemoveAds, PopupRemoveAds)
  public:
    template <class V>
    void Reflect(V&) {}
};

}  // namespace brasslyn
