#include "engine/core/register.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/remote_config_control.h"

namespace brasslyn {

BRASSLYN_REGISTER(RemoteConfigControl)
BRASSLYN_REGISTER(AppOpenAdManager)

}  // namespace brasslyn
