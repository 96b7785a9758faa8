/*
 * Registers the popup class, which takes its behaviour from PopupRemoveAds.
 */
#include "game/machinescreens/mc_popup_remove_ads.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(McPopupRemoveAds)

}  // namespace brasslyn
